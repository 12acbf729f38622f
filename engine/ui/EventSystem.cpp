/*
 * Turns touches into calls on interface elements, with its state in one static object: the fingers
 * that are down, whether each last went down on a graphic, and the selected element. Process
 * builds one draw list for the frame's touches and passes each touch to Began, Moved or Ended; the
 * last two call the handlers recorded at the press instead of searching for new ones under the
 * finger. After the touches, Process deselects an element that is no longer active, or else gives
 * the selected one its per-frame update.
 */
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>
#include <map>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRaycaster.h"

namespace ft {

float EventSystem::dragThreshold = 10.0f;

namespace {

// One finger that is down. Its handlers are held by Ref because a press can last many frames, in
// which their objects may be destroyed.
struct Pointer {
  Ref<UiBehaviour> press;
  Ref<UiBehaviour> drag;
  bool overUi = false;
  bool dragging = false;
  bool clickable = false;
  PointerEvent event;
};

struct State {
  const Scene* scene = nullptr;
  std::map<int, Pointer> pointers;
  std::map<int, bool> overUi;  // per finger, from its last press until the next
  Ref<UiBehaviour> selected;
};

State& S() {
  static State s;
  return s;
}

// The nearest active handler at or above `o` for which `wants` holds.
template <class Pred>
UiBehaviour* HandlerAbove(GameObject* o, Pred wants) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    for (UiBehaviour* b : t->gameObject()->GetComponents<UiBehaviour>())
      if (b->isActiveAndEnabled() && wants(*b)) return b;
  return nullptr;
}

UiBehaviour* PressHandlerAt(const std::vector<UiDrawItem>& list, glm::vec2 p) {
  Graphic* g = UiRaycaster::Raycast(list, p);
  return g ? HandlerAbove(g->gameObject(), [](const UiBehaviour& b) { return b.HandlesPress(); }) : nullptr;
}

void Select(UiBehaviour* next) {
  State& s = S();
  UiBehaviour* prev = s.selected.get();
  if (prev == next) return;
  // Stored before the callbacks run, so currentSelected already gives the new element inside
  // OnDeselect.
  s.selected = next;
  if (prev) prev->OnDeselect();
  if (next) next->OnSelect();
}

void Began(const std::vector<UiDrawItem>& list, const Touch& t) {
  // A finger that comes down again without having come up lets go of what it held.
  if (auto old = S().pointers.find(t.fingerId); old != S().pointers.end()) {
    // Copied and erased first, so the callbacks run with the old press already forgotten.
    Pointer stale = old->second;
    S().pointers.erase(old);
    if (UiBehaviour* d = stale.dragging ? stale.drag.get() : nullptr) d->OnEndDrag(stale.event);
    if (UiBehaviour* b = stale.press.get()) b->OnPointerUp(stale.event);
  }
  Pointer p;
  p.event = PointerEvent{t.fingerId, t.position, Vector2(0.0f), t.position};
  Graphic* g = UiRaycaster::Raycast(list, t.position);
  p.overUi = g != nullptr;
  GameObject* o = g ? g->gameObject() : nullptr;
  UiBehaviour* press = HandlerAbove(o, [](const UiBehaviour& b) { return b.HandlesPress(); });
  p.press = press;
  p.drag = HandlerAbove(o, [](const UiBehaviour& b) { return b.HandlesDrag(); });
  p.clickable = press != nullptr;
  S().pointers[t.fingerId] = p;
  S().overUi[t.fingerId] = p.overUi;
  const auto* selectable = dynamic_cast<const Selectable*>(press);
  // A selectable that is not interactable still receives the press but is not selected; pressing
  // it clears the selection, as pressing empty space does.
  Select(selectable && !selectable->IsInteractable() ? nullptr : press);
  if (UiBehaviour* b = p.press.get()) b->OnPointerDown(p.event);
}

void Moved(Pointer& p, const Touch& t) {
  p.event.delta = t.position - p.event.position;
  p.event.position = t.position;
  // Measured from the press position, not the last one, so slow movement adds up. At the default
  // of 10, a finger 6 across and 8 down is exactly 10 away and does not drag yet.
  if (!p.dragging && glm::length(t.position - p.event.pressPosition) > EventSystem::dragThreshold) {
    p.dragging = true;
    // A finger down at x 100 that moves to 106 and then 112 starts the drag with a delta of 12,
    // not 6, so the content does not lag behind it.
    p.event.delta =
        t.position - p.event.pressPosition;  // the drag follows the finger from where it went down
    UiBehaviour* drag = p.drag.get();
    if (drag) drag->OnBeginDrag(p.event);
    if (drag && drag != p.press.get()) {
      // The drag takes the touch away from the press handler.
      if (UiBehaviour* press = p.press.get()) press->OnPointerUp(p.event);
      p.press = nullptr;
      p.clickable = false;
    }
  }
  // Runs in the same call as OnBeginDrag, so the first movement is delivered at once; a resting
  // finger has a zero delta and sends nothing.
  if (p.dragging && p.event.delta != Vector2(0.0f))
    if (UiBehaviour* drag = p.drag.get()) drag->OnDrag(p.event);
}

void Ended(const std::vector<UiDrawItem>& list, Pointer& p, const Touch& t, bool canceled) {
  p.event.delta = t.position - p.event.position;
  p.event.position = t.position;
  if (p.dragging)
    if (UiBehaviour* drag = p.drag.get()) drag->OnEndDrag(p.event);
  UiBehaviour* press = p.press.get();
  if (!press) return;
  press->OnPointerUp(p.event);
  // The release point is cast again, so sliding off the handler cancels the click. A drag whose
  // handler is also the press handler keeps the click.
  if (!canceled && p.clickable && PressHandlerAt(list, t.position) == press) press->OnPointerClick(p.event);
}

}  // namespace

void EventSystem::Process(Scene& scene) {
  State& s = S();
  if (s.scene != &scene) {
    Reset();
    s.scene = &scene;
  }
  const std::vector<Touch>& touches = Input::touches();
  if (!touches.empty()) {
    const std::vector<UiDrawItem> list = UiRaycaster::DrawList(scene);
    for (const Touch& t : touches) {
      if (t.phase == TouchPhase::Began) {
        Began(list, t);
        continue;
      }
      auto it = s.pointers.find(t.fingerId);
      // A finger without a recorded press, such as one held down across a change of scene, is
      // ignored until it goes down again.
      if (it == s.pointers.end()) continue;
      if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
        Moved(it->second, t);
      } else {
        Pointer p = it->second;
        s.pointers.erase(it);
        Ended(list, p, t, t.phase == TouchPhase::Canceled);
      }
    }
  }
  UiBehaviour* sel = s.selected.get();
  if (sel && !sel->isActiveAndEnabled()) {
    Select(nullptr);
    sel = nullptr;
  }
  if (sel) sel->OnUpdateSelected();
}

UiBehaviour* EventSystem::currentSelected() {
  return S().selected.get();
}
void EventSystem::SetSelected(UiBehaviour* element) {
  Select(element);
}

bool EventSystem::textInputWanted() {
  const auto* f = dynamic_cast<const InputField*>(S().selected.get());
  return f && f->isFocused() && f->IsInteractable() && !f->readOnly;
}

// Still answers after the finger has lifted, since this map outlives the pointer entry; an unknown
// finger counts as not over the interface.
bool EventSystem::IsPointerOverUi(int fingerId) {
  auto it = S().overUi.find(fingerId);
  return it != S().overUi.end() && it->second;
}

void EventSystem::Reset() {
  State& s = S();
  s.pointers.clear();
  s.overUi.clear();
  s.selected = nullptr;
  s.scene = nullptr;
}

}  // namespace ft
