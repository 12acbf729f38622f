#pragma once
// Routes the frame's touches to the interface. Each finger that goes down is sent to the frontmost
// raycast-target graphic under it (UiRaycaster order) and from there to the nearest handlers at or
// above that graphic: the press handler gets down / up / click, the drag handler begin / drag / end.
// A finger that moves more than dragThreshold pixels starts a drag: when the drag handler is not the
// press handler (a scroll view under a button), the press is released without a click. A click needs
// the finger to come up over the same press handler it went down on. Pressing a handler selects it
// (text fields take typed text while selected); pressing anything else deselects it.
#include "engine/scene/Ref.h"

namespace ft {

class Scene;
class UiBehaviour;

struct EventSystem {
  // Called once a frame by the frame loop, before the frame updates.
  static void Process(Scene& scene);

  // Movement in screen pixels after which a press becomes a drag.
  static float dragThreshold;

  // The selected element (null when none).
  static UiBehaviour* currentSelected();
  static void SetSelected(UiBehaviour* element);
  // Whether a focused text field wants typed text (the window backend starts SDL text input then).
  static bool textInputWanted();
  // Whether the finger went down on an interface graphic (the game ignores such touches).
  static bool IsPointerOverUi(int fingerId);
  // Forgets all fingers and the selection (a new engine or scene).
  static void Reset();
};

}  // namespace ft
