#pragma once
// Root of an interface tree. Lays its children out in reference pixels (1080 x 1920 portrait by
// default) scaled to the screen: matchWidthOrHeight 0 fits the width, 1 the height, values between
// blend the two in log space.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ft {

class Canvas : public Component {
 public:
  // Draw and hit-test order between canvases: higher is on top. A nested canvas keeps its
  // parent's order unless overrideSorting is set.
  int sortingOrder = 0;
  bool overrideSorting = false;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 1.0f;
  // Instead of matching: the largest scale at which the whole reference rectangle fits the screen,
  // so that nothing laid out inside it is cut off on a narrower or wider screen.
  bool shrinkToFit = false;

  // Screen pixels per reference pixel at the current screen size (of the root canvas).
  float scaleFactor() const;
  // The outermost canvas above or at this one.
  const Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // The canvas whose sortingOrder applies to this one's contents.
  const Canvas* sortingCanvas() const;
};

}  // namespace ft
