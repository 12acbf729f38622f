/*
 * A single pass keeps a running depth y below the top edge, writing positions before adding each
 * row's height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ft {

void VerticalLayoutGroup::Layout() {
  float y = paddingTop;
  bool first = true;
  for (Transform* child : transform().children()) {
    GameObject* o = child->gameObject();
    RectTransform* rt = o->GetComponent<RectTransform>();
    // Skipped children take neither height nor spacing.
    if (!rt || !o->activeSelf() || o->isDestroying()) continue;
    if (!first) y += spacing;
    first = false;
    rt->anchorMin.y = rt->anchorMax.y = 1.0f;
    rt->pivot.y = 1.0f;
    rt->anchoredPosition.y = -y;
    if (controlChildWidth) {
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = 1.0f;
      rt->pivot.x = 0.5f;
      // Width is relative to the stretched anchors: paddings 10 and 30 give -40, with the centre
      // shifted by -10.
      rt->sizeDelta.x = -(paddingLeft + paddingRight);
      rt->anchoredPosition.x = (paddingLeft - paddingRight) * 0.5f;
    }
    y += rt->sizeDelta.y;
  }
  // Without rows, the height is both paddings.
  if (fitHeight)
    if (RectTransform* own = gameObject()->GetComponent<RectTransform>())
      own->sizeDelta.y = y + paddingBottom;
}

}  // namespace ft
