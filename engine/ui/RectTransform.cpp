/*
 * Resolves anchors, pivot and size into a screen rectangle. ScreenRect recurses up through the
 * parents until a root canvas or a parent without a RectTransform supplies the whole screen, and
 * RectIn then applies each level on the way back. Nothing is cached, so a changed parent shows in
 * the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace ft {

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

float RectTransform::scaleFactor() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::ScreenRect() const {
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (const Canvas* own = gameObject()->GetComponent<Canvas>(); own && own->isRootCanvas()) return screen;
  Transform* parent = transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  return RectIn(parentRect ? parentRect->ScreenRect() : screen, scaleFactor());
}

Rect RectTransform::RectIn(const Rect& p, float scale) const {
  // A 1000 x 500 parent at 0,0 with default anchors and pivot, sizeDelta 100 and scale 2 gives
  // size 200 and origin 400,150.
  const Vector2 boxMin = p.min() + anchorMin * p.size();
  const Vector2 boxMax = p.min() + anchorMax * p.size();
  const Vector2 size = (boxMax - boxMin) + sizeDelta * scale;
  const Vector2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition * scale;
  const Vector2 origin = pivotAt - pivot * size;
  return Rect{origin.x, origin.y, size.x, size.y};
}

void RectTransform::MoveByScreenPixels(Vector2 screenDelta) {
  const float scale = scaleFactor();
  // RectIn multiplies anchoredPosition by the scale, so the division cancels that.
  if (scale > 0.0f) anchoredPosition += screenDelta / scale;
}

}  // namespace ft
