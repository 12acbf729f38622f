// GetComponent remembers its answer per type; every change to an object's components must reach it.
// Each case asks first (filling the remembered answers, absent ones included), changes the components,
// and asks again.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Shape, Round and Square form a small family under Component, so two concrete types can answer a
// question about Shape; Label stands outside the family and is never the answer.
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Label : Component {
  // What GetComponent<Shape> answered in this component's own Awake.
  Shape* shapeAtAwake = nullptr;
  void Awake() override { shapeAtAwake = gameObject()->GetComponent<Shape>(); }
};

// Adds a Square to its object in its first frame update.
struct AddsASquare : Component {
  // Doubles as the guard in Update: once it is set, later frames return early, so a single Square
  // is added however many frames run.
  Square* added = nullptr;
  Shape* seenRightAfter = nullptr;
  void Update() override {
    if (added) return;
    added = gameObject()->AddComponent<Square>();
    seenRightAfter = gameObject()->GetComponent<Square>();
  }
};

constexpr double kFrame = 1.0 / 60;

TEST(ComponentLookup, AnswersFollowComponentsAddedAndDestroyed) {
  Engine e;
  GameObject* o = e.scene().CreateObject("o");
  // These null answers are the stale values at stake: the Round added next has to replace both,
  // the one for its own type and the one for its base.
  ASSERT_EQ(o->GetComponent<Shape>(), nullptr);
  ASSERT_EQ(o->GetComponent<Round>(), nullptr);

  Round* round = o->AddComponent<Round>();
  EXPECT_EQ(o->GetComponent<Shape>(), round) << "a base class finds the derived component";
  EXPECT_EQ(o->GetComponent<Round>(), round);
  EXPECT_EQ(o->GetComponent<Square>(), nullptr);

  Square* square = o->AddComponent<Square>();
  EXPECT_EQ(o->GetComponent<Shape>(), round) << "the first one stays the answer";
  EXPECT_EQ(o->GetComponent<Square>(), square);
  // AddComponent runs Awake before it returns, which is why shapeAtAwake can be read here with no
  // frame in between.
  EXPECT_EQ(o->AddComponent<Label>()->shapeAtAwake, round) << "asked from Awake";

  e.Step(kFrame);
  e.scene().DestroyComponent(round);
  EXPECT_EQ(o->GetComponent<Round>(), round) << "destruction waits for the end of the frame";
  e.Step(kFrame);
  EXPECT_EQ(o->GetComponent<Round>(), nullptr);
  // With the Round gone, the Square that stood second moves up to be the first Shape. The pointer
  // `round` must not be followed from here on.
  EXPECT_EQ(o->GetComponent<Shape>(), square);

  e.scene().DestroyComponent(square);
  e.Step(kFrame);
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
  EXPECT_NE(o->GetComponent<Label>(), nullptr);
}

TEST(ComponentLookup, AComponentAddedDuringAFrameIsFoundAtOnce) {
  Engine e;
  GameObject* o = e.scene().CreateObject("o");
  auto* adder = o->AddComponent<AddsASquare>();
  ASSERT_EQ(o->GetComponent<Square>(), nullptr);
  e.Step(kFrame);
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->seenRightAfter, adder->added);
  EXPECT_EQ(o->GetComponent<Shape>(), adder->added);
}

TEST(ComponentLookup, ObjectsAnswerForThemselvesOnly) {
  Engine e;
  GameObject* a = e.scene().CreateObject("a");
  // b hangs under a, so an answer that leaks down shows: b must not find its parent's Round, while
  // the search through children starts at a itself and finds it there.
  GameObject* b = e.scene().CreateObject("b", &a->transform());
  Round* round = a->AddComponent<Round>();
  ASSERT_EQ(b->GetComponent<Round>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Round>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Round>(), round);
  Round* below = b->AddComponent<Round>();
  EXPECT_EQ(b->GetComponent<Round>(), below);
  EXPECT_EQ(a->GetComponent<Round>(), round);
}

}  // namespace
}  // namespace ft
