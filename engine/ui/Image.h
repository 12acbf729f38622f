#pragma once
// A picture (or a plain colour without one). A filled image shows only fillAmount of itself, cut
// along fillMethod from fillOrigin (for example a progress bar or a radial timer).
#include <memory>

#include "engine/ui/Graphic.h"

namespace ft {

class Texture;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;  // null: a rectangle of `color`
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1
  bool preserveAspect = false;
};

}  // namespace ft
