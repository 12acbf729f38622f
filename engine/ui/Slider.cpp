/*
 * Converts a touch position into a fraction of the slider's rectangle and from there into a value.
 * Presses and drags both use the absolute position, so the value follows the finger instead of
 * adding up deltas. Changes pass through SetValue, which constrains before comparing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ft {

float Slider::Constrain(float v) const {
  // The limits may be given in reverse, but std::clamp requires them ordered.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float nv = Constrain(v);
  // Dragging within one whole-number step ends here, so listeners hear only real changes.
  if (nv == value) return;
  value = nv;
  const auto listeners = onValueChanged;
  for (const auto& fn : listeners)
    if (fn) fn(value);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value - minValue) / (maxValue - minValue);
}

void Slider::SetFromScreen(Vector2 p) {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float span = horizontal ? r.width : r.height;
  if (span <= 0.0f) return;
  float t = horizontal ? (p.x - r.x) / span : (p.y - r.y) / span;
  t = std::clamp(t, 0.0f, 1.0f);
  // With RightToLeft, a press at three quarters of the width gives 0.25.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace ft
