#pragma once
// A scroll view: the player drags `content` inside `viewport` (put a RectMask2D on the viewport to
// clip it). Clamped content never leaves a gap at an edge it could cover; after a drag it keeps
// gliding and slows down (inertia), in real time so it also works while paused.
// Normalized positions: horizontal 0 = left edge shown, 1 = right; vertical 0 = bottom, 1 = top.
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace ft {

class RectTransform;

enum class ScrollMovement { Clamped, Unrestricted };

class ScrollRect : public UiBehaviour {
 public:
  ScrollMovement movementType = ScrollMovement::Clamped;  // Unrestricted: no limits at the edges
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this element's own rectangle
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second
  std::vector<std::function<void(Vector2)>> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  Vector2 velocity() const { return velocity_; }  // screen pixels per second
  void StopMovement() { velocity_ = Vector2(0.0f); }
  // A finger is dragging the content.
  bool dragging() const { return dragging_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;

 private:
  // Moves the content by a screen delta on the enabled axes, then clamps; notifies on change.
  // Returns how far it moved.
  Vector2 MoveContent(Vector2 delta);
  // The screen offset that brings the content back inside its limits.
  Vector2 ClampOffset() const;

  bool dragging_ = false;
  Vector2 velocity_{0.0f};
  double lastDragTime_ = 0.0;
};

}  // namespace ft
