/*
 * Looks up a graphic's rect transform and, through it, its canvas, which is null without a rect
 * transform.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ft {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  const RectTransform* r = rectTransform();
  return r ? r->canvas() : nullptr;
}

}  // namespace ft
