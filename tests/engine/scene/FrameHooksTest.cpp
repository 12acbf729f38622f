// The frame update and the physics step reach every started, enabled component of an active object, in
// creation order, whatever changed the object's activity since the last pass: passes skip the components
// of objects found inactive only while no object's activity has changed, even within the pass itself.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

struct Counter : Component {
  int updates = 0, steps = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++steps; }
};

// Runs an action from its frame update or physics step (it comes before the counter in creation order).
struct Switcher : Component {
  std::function<void()> onUpdate, onStep;
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void FixedUpdate() override {
    if (onStep) std::exchange(onStep, nullptr)();
  }
};

// first (a counter of its own), switcher, then parent > target (with the counter); one physics step a
// frame.
struct World {
  Harness h;
  Counter* first;
  Switcher* switcher;
  GameObject* parent;
  GameObject* target;
  Counter* counter;
  World() {
    h.SetFrameRate(50);
    first = h.scene().CreateObject("first")->AddComponent<Counter>();
    switcher = h.scene().CreateObject("switcher")->AddComponent<Switcher>();
    parent = h.scene().CreateObject("parent");
    target = h.scene().CreateObject("target", &parent->transform());
    counter = target->AddComponent<Counter>();
  }
};

TEST(FrameHooks, ReachEveryActiveComponentAfterAnyChangeOfActivity) {
  struct Case {
    const char* what;
    std::function<void(World&)> prepare;  // before two frames
    std::function<void(World&)> change;   // after them, before the frame looked at
    bool updated;                         // in that frame (update and step alike)
  };
  const Case cases[] = {
      {"none", [](World&) {}, [](World&) {}, true},
      {"deactivated", [](World&) {}, [](World& w) { w.target->SetActive(false); }, false},
      {"activated", [](World& w) { w.target->SetActive(false); }, [](World& w) { w.target->SetActive(true); },
       true},
      {"its parent activated", [](World& w) { w.parent->SetActive(false); },
       [](World& w) { w.parent->SetActive(true); }, true},
      {"moved out of an inactive parent", [](World& w) { w.parent->SetActive(false); },
       [](World& w) { w.target->transform().SetParent(nullptr); }, true},
      {"moved under an inactive object", [](World&) {},
       [](World& w) {
         w.target->transform().SetParent(&w.h.scene().CreateObject("off")->transform());
         w.target->transform().parent()->gameObject()->SetActive(false);
       },
       false},
      {"the first object activated", [](World& w) { w.first->gameObject()->SetActive(false); },
       [](World& w) {
         w.first->gameObject()->SetActive(true);
         w.counter = w.first;
       },
       true},
      {"enabled again", [](World& w) { w.counter->enabled = false; },
       [](World& w) { w.counter->enabled = true; }, true},
      {"activated by an earlier component in the same pass", [](World&) {},
       [](World& w) {
         w.parent->SetActive(false);
         w.h.Frames(1);  // started before, asleep now
         w.switcher->onUpdate = [&w] { w.parent->SetActive(true); };
         w.switcher->onStep = [&w] { w.parent->SetActive(true); };
       },
       true},
      {"deactivated by an earlier component in the same pass", [](World&) {},
       [](World& w) {
         w.switcher->onUpdate = [&w] { w.parent->SetActive(false); };
         w.switcher->onStep = [&w] { w.parent->SetActive(false); };
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    c.prepare(w);
    w.h.Frames(2);
    c.change(w);
    const int updates = w.counter->updates, steps = w.counter->steps;
    w.h.Frames(1);
    EXPECT_EQ(w.counter->updates - updates, c.updated ? 1 : 0) << "frame updates";
    EXPECT_EQ(w.counter->steps - steps, c.updated ? 1 : 0) << "physics steps";
  }
}

}  // namespace
}  // namespace ft
