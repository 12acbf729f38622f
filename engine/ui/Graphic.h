#pragma once
// Base of everything drawn on a canvas. The renderer draws graphics in the order of
// UiRaycaster::DrawOrder; raycastTarget graphics also catch touches for the elements above them.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace ft {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};  // RGBA, 0..1
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
};

}  // namespace ft
