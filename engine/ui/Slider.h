#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace ft {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Assigning the field directly sets it without notifying; SetValue and the player's touches notify.
  float value = 0.0f;
  std::vector<std::function<void(float)>> onValueChanged;

  // Clamps (and rounds with wholeNumbers) and calls onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value = Constrain(v); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void AddListener(std::function<void(float)> fn) { onValueChanged.push_back(std::move(fn)); }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Constrain(float v) const;
  void SetFromScreen(Vector2 p);
};

}  // namespace ft
