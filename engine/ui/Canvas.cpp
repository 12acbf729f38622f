/*
 * Finds the canvases that govern a given one by walking up the parent transforms, and computes the
 * root's pixel scale from the current screen size on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {
const Canvas* ParentCanvas(const Canvas& c) {
  for (Transform* t = c.transform().parent(); t; t = t->parent())
    if (Canvas* p = t->gameObject()->GetComponent<Canvas>()) return p;
  return nullptr;
}
}  // namespace

const Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (const Canvas* p = ParentCanvas(*c)) c = p;
  return c;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    const Canvas* p = ParentCanvas(*c);
    if (!p) break;
    c = p;
  }
  return c;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  const float sw = static_cast<float>(Screen::width());
  const float sh = static_cast<float>(Screen::height());
  if (sw <= 0 || sh <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  if (shrinkToFit) return std::min(sw / referenceResolution.x, sh / referenceResolution.y);
  const float logW = std::log2(sw / referenceResolution.x);
  const float logH = std::log2(sh / referenceResolution.y);
  // Ratios of 2 across and 0.5 down with a match of 0.5 give logs of 1 and -1, which blend to 0
  // and so a scale of 1; a linear blend would give 1.25.
  return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

}  // namespace ft
