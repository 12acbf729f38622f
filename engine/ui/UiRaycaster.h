#pragma once
// The interface as it stands this frame: every visible graphic of every canvas, back to front, with
// its screen rectangle, clip rectangle and final colour. The window's renderer draws this list in
// order (Image / RawImage / Text by their type; an item with `clipped` is scissored to `clip`; `caret`
// >= 0 asks for a text caret before that character; `rotation` turns the item about its centre); the
// event system hit-tests it front to back.
//
// Order: root canvases (and nested canvases with overrideSorting) by sortingOrder, ties in creation
// order; inside a canvas, parents before children, children in sibling order. A RectMask2D clips
// everything below it up to the next canvas with its own sorting order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace ft {

class Graphic;
class Scene;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Rect rect;  // screen pixels, origin bottom left
  Rect clip;  // valid when clipped
  bool clipped = false;
  glm::vec4 color{1.0f};  // the graphic's colour times its selectable's state tint
  float scale = 1.0f;     // screen pixels per reference pixel (font sizes are in reference pixels)
  int caret = -1;         // character index of a text field's caret, -1 for none
  // Radians counter-clockwise about the rect's centre: the graphic's own turn about the screen's
  // normal (its object's world z angle). Hit tests ignore it.
  float rotation = 0.0f;
};

struct UiRaycaster {
  // Every active, enabled graphic under an enabled canvas, back to front.
  static std::vector<UiDrawItem> DrawList(Scene& scene);
  // The frontmost raycast-target graphic whose rectangle (and clip) holds the point; null for none.
  static Graphic* Raycast(const std::vector<UiDrawItem>& list, glm::vec2 screenPoint);
  static Graphic* Raycast(Scene& scene, glm::vec2 screenPoint) {
    return Raycast(DrawList(scene), screenPoint);
  }
};

}  // namespace ft
