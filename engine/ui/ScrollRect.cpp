/*
 * Moves the content by shifting its RectTransform and keeps it within limits measured from the
 * current screen rectangles. Drags, the glide in Update and SetNormalizedPosition all go through
 * MoveContent, which applies the axis switches, clamps and notifies. OnDrag builds up velocity_,
 * and Update spends it once OnEndDrag has cleared dragging_.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ft {

namespace {
// Allowed range of content.min - viewport.min on one axis: content longer than the viewport may
// move by the difference; shorter content sits at the top (vertical) or the left (horizontal).
struct Axis {
  float lo, hi;
};
Axis Limits(float contentSize, float viewSize, bool topAligned) {
  const float spare = contentSize - viewSize;
  if (spare <= 0.0f) {
    // Screen y grows upwards, so content 400 high in a 600 viewport needs offset 200 for their
    // tops to meet.
    const float at = topAligned ? -spare : 0.0f;
    return {at, at};
  }
  // Content of 1500 in a viewport of 600 may sit from -900 (far end shown) to 0.
  return {-spare, 0.0f};
}

Rect ViewRect(const ScrollRect& s) {
  if (s.viewport) return s.viewport->ScreenRect();
  const RectTransform* own = s.gameObject()->GetComponent<RectTransform>();
  return own ? own->ScreenRect() : Rect{};
}
}  // namespace

Vector2 ScrollRect::ClampOffset() const {
  if (!content || movementType == ScrollMovement::Unrestricted) return Vector2(0.0f);
  const Rect v = ViewRect(*this);
  const Rect c = content->ScreenRect();
  const Axis ax = Limits(c.width, v.width, false);
  const Axis ay = Limits(c.height, v.height, true);
  const Vector2 off{c.x - v.x, c.y - v.y};
  // This is a correction, not a position: an offset of 30 with an upper limit of 0 gives -30.
  return Vector2{std::clamp(off.x, ax.lo, ax.hi) - off.x, std::clamp(off.y, ay.lo, ay.hi) - off.y};
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
  if (!content) return Vector2(0.0f);
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  const Vector2 start = content->ScreenRect().min();
  const Vector2 before = normalizedPosition();
  content->MoveByScreenPixels(delta);
  content->MoveByScreenPixels(ClampOffset());
  const Vector2 after = normalizedPosition();
  if (after != before) {
    // Iterates over a copy, so a listener may add or remove listeners without invalidating this
    // loop.
    const auto listeners = onValueChanged;
    for (const auto& fn : listeners)
      if (fn) fn(after);
  }
  return content->ScreenRect().min() - start;
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content) return Vector2(0.0f);
  const Rect v = ViewRect(*this);
  const Rect c = content->ScreenRect();
  const float spareX = c.width - v.width;
  const float spareY = c.height - v.height;
  const float x = spareX > 0.0f ? (v.x - c.x) / spareX : 0.0f;
  // Content that fits reads as 1, the top, matching where Limits places it; its position therefore
  // never changes and listeners stay quiet.
  const float y = spareY > 0.0f ? (v.y - c.y) / spareY : 1.0f;
  return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  if (!content) return;
  const Rect v = ViewRect(*this);
  const Rect c = content->ScreenRect();
  p = glm::clamp(p, Vector2(0.0f), Vector2(1.0f));
  const float spareX = std::max(0.0f, c.width - v.width);
  const float spareY = std::max(0.0f, c.height - v.height);
  // Wanted content.min - viewport.min on each axis.
  const Vector2 want{-p.x * spareX, -p.y * spareY};
  // MoveContent takes a relative move, so the present offset is subtracted; a disabled axis stays
  // where it is.
  MoveContent(want - Vector2{c.x - v.x, c.y - v.y});
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = Vector2(0.0f);
  lastDragTime_ = Time::realtimeAsDouble();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  MoveContent(e.delta);
  const double now = Time::realtimeAsDouble();
  const double dt = now - lastDragTime_;
  if (dt > 0.0) {
    // Smoothed so that one uneven frame does not decide the glide.
    const Vector2 v = e.delta / static_cast<float>(dt);
    // The newest sample weighs 80%: from rest, 10 pixels in 0.01 s is 1000 pixels per second and
    // stores 800.
    velocity_ = glm::mix(velocity_, v, 0.8f);
  }
  lastDragTime_ = now;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = Vector2(0.0f);
}

void ScrollRect::Update() {
  if (!content) return;
  if (dragging_) return;
  const float dt = Time::unscaledDeltaTime();
  if (inertia && dt > 0.0f && glm::length(velocity_) > 1.0f) {
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-length frames
    // multiply to the same factor as one full frame.
    velocity_ *= std::pow(decelerationRate, dt);
    const Vector2 wanted = velocity_ * dt;
    const Vector2 moved = MoveContent(wanted);
    // An axis held at its edge stops instead of pressing on.
    for (int a = 0; a < 2; ++a)
      if (std::abs(moved[a] - wanted[a]) > 0.01f) velocity_[a] = 0.0f;
  } else {
    velocity_ = Vector2(0.0f);
    MoveContent(Vector2(0.0f));  // keeps the content inside its limits when sizes change
  }
}

}  // namespace ft
