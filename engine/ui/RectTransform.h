#pragma once
// Layout of an interface element inside its parent's rectangle, in reference pixels of its canvas.
// The anchors are fractions of the parent's rectangle; with both anchors equal the element has the
// size sizeDelta and its pivot sits anchoredPosition away from the anchor point. Anchors apart
// stretch the element: sizeDelta is then added to the anchored span.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

namespace ft {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f};

  // The element's rectangle on the screen, pixels with the origin at the bottom left. A root
  // canvas (and an element with no canvas above it) covers the whole screen.
  Rect ScreenRect() const;
  // The same, given the parent's screen rectangle and the canvas scale (walks of a whole tree).
  Rect RectIn(const Rect& parent, float scale) const;
  bool Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

  // Screen pixels per reference pixel (1 with no canvas above).
  float scaleFactor() const;
  // The nearest canvas at or above this element.
  Canvas* canvas() const;

  // Moves the element so that its rectangle moves by `screenDelta` pixels.
  void MoveByScreenPixels(Vector2 screenDelta);
};

}  // namespace ft
