#pragma once
// Stacks the active children of this element from the top down, each at its own height
// (RectTransform::sizeDelta.y), optionally stretched across the width, and optionally grows this
// element to hold them all (a scroll view's content holding rows created at run time). Runs in the
// frame update, so rows added in a frame are placed by the next; Layout() places them at once.
#include "engine/scene/Component.h"

namespace ft {

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;  // reference pixels between rows
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  float paddingLeft = 0.0f;
  float paddingRight = 0.0f;
  bool controlChildWidth = true;  // stretch every row across the width inside the padding
  // Sets this element's height (sizeDelta.y; its anchors must not stretch vertically) to fit the rows.
  bool fitHeight = true;

  void Layout();
  void Update() override { Layout(); }
};

}  // namespace ft
