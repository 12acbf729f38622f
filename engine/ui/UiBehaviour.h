#pragma once
// An interface component that reacts to touches. The event system sends a touch to the nearest
// handler at or above the topmost graphic under the finger: presses to HandlesPress() ones, drags
// to HandlesDrag() ones (which may differ: a drag that starts on a button in a scroll view scrolls).
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ft {

struct PointerEvent {
  int fingerId = 0;
  Vector2 position{0.0f};       // screen pixels
  Vector2 delta{0.0f};          // since the last event of this finger
  Vector2 pressPosition{0.0f};  // where the finger went down
};

class UiBehaviour : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Down and up on this element without a drag taking the touch away.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // Keyboard focus: the element last pressed is selected until another press elsewhere.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Once a frame while selected, after the touches (text fields read the typed text here).
  virtual void OnUpdateSelected() {}
};

}  // namespace ft
