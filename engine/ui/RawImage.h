#pragma once
// A texture drawn over the element's rectangle, with the part of the texture given by uvRect.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace ft {

class Texture;

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace ft
