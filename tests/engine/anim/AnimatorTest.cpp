// Animator state machines: int, bool and trigger transitions, exit times, Play and time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Builds small clips and controllers in code, puts an animator on a scene object, steps a harness
// frame by frame, and checks which state the machine is in and where the object stands. The clip
// made here runs x from 0 to a given end value, so a position tells how far it has played. Tests
// change parameters or the controller between frames and then run a frame before they expect a
// transition, while Play is checked at once. The table-driven change tests build a fresh harness
// and controller per case, because their edits would otherwise leak into the next one.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop, float x) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  c->curves.push_back({"", {{0.0f, Vector3(0.0f)}, {length, Vector3(x, 0, 0)}}, {}, {}});
  return c;
}

// saveAt is the value of AnimParam2 that leads to Save, so KeeperController(0) differs from the
// default in that one threshold. Tests below edit transitions[0], transitions[2] and states[2] by
// index, so the order of both lists must be kept.
std::shared_ptr<AnimatorController> KeeperController(int saveAt = 1) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->states = {{"Idle", Clip("idle", 1.0f, true, 1)},
                 {"Save", Clip("save", 0.5f, false, 5)},
                 {"Nod", Clip("nod", 0.5f, false, -1)},
                 {"Wave", nullptr}};
  ctl->defaultState = "Idle";
  // The exit time counts in clip lengths: Nod goes back to Idle without a condition at 1.0, one
  // full run of its 0.5 s clip. Wave needs both of its conditions, and Greater is strict, so
  // AnimPar must be at least 3.
  ctl->transitions = {
      {"", "Save", {{"AnimParam2", ConditionMode::Equals, saveAt}}},
      {"Save", "Idle", {{"AnimParam2", ConditionMode::Equals, 0}}},
      {"Idle", "Nod", {{"Nod", ConditionMode::If}}},
      {"Nod", "Idle", {}, true, 1.0f},
      {"Idle", "Wave", {{"waving", ConditionMode::If}, {"AnimPar", ConditionMode::Greater, 2}}},
      {"Wave", "Idle", {{"waving", ConditionMode::IfNot}}},
  };
  return ctl;
}

class AnimatorTest : public testing::Test {
 protected:
  // The frame run here brings the animator into its default state before a test body starts. Both
  // o and a point into the scene held by h, so they are valid only as long as h is.
  AnimatorTest() {
    o = h.scene().CreateObject("keeper");
    a = o->AddComponent<Animator>();
    a->controller = KeeperController();
    h.Frames(1);
  }
  Harness h;
  GameObject* o = nullptr;
  Animator* a = nullptr;
};

TEST_F(AnimatorTest, IntegerParameterMovesBetweenStates) {
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetInteger("AnimParam2", 1);
  h.Frames(1);
  EXPECT_EQ(a->currentState(), "Save");
  // One second is twice the length of the Save clip, so the clip has long ended. Save has no exit
  // time and can be left only through AnimParam2, hence the state stays and x rests at the last
  // key, 5.
  h.Seconds(1.0);
  EXPECT_EQ(a->currentState(), "Save") << "stays while the parameter holds";
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 1e-4)
      << "a clip that does not loop holds its last frame";
  a->SetInteger("AnimParam2", 0);
  h.Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedOnceAndExitTimeReturns) {
  a->SetTrigger("Nod");
  h.Frames(1);
  EXPECT_EQ(a->currentState(), "Nod");
  // 0.45 s stays short of the 0.5 s clip and the further 0.1 s passes its end, so the two checks
  // enclose the exit time without depending on the exact frame.
  h.Seconds(0.45);
  EXPECT_EQ(a->currentState(), "Nod");
  h.Seconds(0.1);
  EXPECT_EQ(a->currentState(), "Idle") << "back after the clip's end";
  // Idle has a transition to Nod on this trigger, so a trigger that stayed set would send the
  // machine back to Nod within these frames.
  h.Frames(3);
  EXPECT_EQ(a->currentState(), "Idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, BoolAndIntConditionsMustAllHold) {
  struct Case {
    bool waving;
    int par;
    const char* state;
  };
  // The first two cases each fail one condition: 1 is not above 2, then waving is false. The case
  // that reaches Wave must come last, since the check after the loop leaves Wave by clearing the
  // bool.
  for (const Case& c : {Case{true, 1, "Idle"}, Case{false, 5, "Idle"}, Case{true, 3, "Wave"}}) {
    a->Play("Idle");
    a->SetBool("waving", c.waving);
    a->SetInteger("AnimPar", c.par);
    h.Frames(1);
    EXPECT_EQ(a->currentState(), c.state) << c.waving << " " << c.par;
  }
  a->SetBool("waving", false);
  h.Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsAndTimeScaleZeroFreezes) {
  a->Play("Nod");
  EXPECT_EQ(a->currentState(), "Nod");
  // Playing a name the controller does not have leaves the current state as it was.
  a->Play("Nowhere");
  EXPECT_EQ(a->currentState(), "Nod");
  h.Frames(6);  // 0.1 s
  // 0.1 s of the 0.5 s clip is a fifth of the way from 0 to -1, which gives -0.2.
  const float x = o->transform().localPosition().x;
  EXPECT_NEAR(x, -0.2f, 1e-3);
  Time::SetTimeScale(0.0f);
  // Sixty frames would be a second at normal scale, twice what Nod needs to end, so staying in Nod
  // shows that the exit time follows scaled time.
  h.Frames(60);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, x);
  EXPECT_EQ(a->currentState(), "Nod") << "its exit time is not reached while frozen";
  // The scale is set through a static call and not on this harness, so it is put back before the
  // test ends.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(a->GetInteger("unset"), 0);
  EXPECT_FALSE(a->GetBool("unset"));
}

// The state of a keeper's animator one frame after `change`, made once it has stood in "Idle" for two frames
// with the parameters `setUp` gave it.
std::string StateAfterChange(const std::function<void(Animator&)>& setUp,
                             const std::function<void(Animator&, Harness&)>& change) {
  // The world is local to the call, so the state's name is returned by value.
  Harness h;
  auto* a = h.scene().CreateObject("keeper")->AddComponent<Animator>();
  a->controller = KeeperController();
  setUp(*a);
  h.Frames(2);
  // Guards the cases below: a set-up that already moved the machine would let a change seem to
  // work when it did nothing.
  EXPECT_EQ(a->currentState(), "Idle");
  change(*a, h);
  h.Frames(1);
  return a->currentState();
}

// What an animator remembers of where its conditions found their parameters follows every change between
// frames: parameters added, and the controller's conditions, transitions and states edited in place.
TEST(AnimatorChangeTest, SeesParametersAndTheControllerChangedBetweenFrames) {
  using Edit = std::function<void(Animator&, AnimatorController&)>;
  struct Case {
    const char* change;
    Edit apply;
    const char* state;
  };
  // After the rename the first transition reads Other, which nothing has set, so the 1 written to
  // AnimParam2 no longer leads to Save.
  const auto rename = [](Animator& a, AnimatorController& c) {
    c.transitions[0].conditions[0].parameter = "Other";
    a.SetInteger("AnimParam2", 1);
  };
  const Case cases[] = {
      {"a condition's parameter renamed", rename, "Idle"},
      {"renamed, then that parameter set",
       [rename](Animator& a, AnimatorController& c) {
         rename(a, c);
         a.SetInteger("Other", 1);
       },
       "Save"},
      {"a condition turned from an int to a bool",
       [](Animator&, AnimatorController& c) { c.transitions[0].conditions[0].mode = ConditionMode::If; },
       "Save"},
      {"a transition added",
       [](Animator& a, AnimatorController& c) {
         c.transitions.push_back({"", "Wave", {{"go", ConditionMode::If}}});
         a.SetBool("go", true);
       },
       "Wave"},
      {"a state renamed",
       [](Animator& a, AnimatorController& c) {
         // The new name must be playable and the old one must not: the second Play finds no state
         // and leaves Nodding in place.
         c.states[2].name = "Nodding";
         a.Play("Nodding");
         a.Play("Nod");
       },
       "Nodding"},
      {"a state added",
       [](Animator& a, AnimatorController& c) {
         c.states.push_back({"Extra", nullptr});
         a.Play("Extra");
       },
       "Extra"},
  };
  const auto setUp = [](Animator& a) {
    a.SetInteger("AnimParam2", 0);
    a.SetBool("AnimParam2", true);  // a bool of the same name, apart from the int
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    EXPECT_EQ(StateAfterChange(setUp, [&](Animator& a, Harness&) { c.apply(a, *a.controller); }), c.state);
  }
}

// Frames that find no transition are not looked through again while nothing they read has changed: each
// change below, made after a few such frames, must still move the machine at the next frame (and a write
// of the value a parameter already holds must not).
TEST(AnimatorChangeTest, AnyChangeAfterFramesWithoutATransitionIsSeenAtTheNextFrame) {
  using Edit = std::function<void(Animator&, Harness&)>;
  struct Case {
    const char* change;
    Edit apply;
    const char* state;
  };
  // Wraps an edit so that it is made on a copy, which then replaces the controller. The animator
  // thus meets a different object with nearly the same content, not an edit in place.
  const auto edited = [](auto edit) {
    return [edit](Animator& a, Harness&) {
      auto copy = std::make_shared<AnimatorController>(*a.controller);
      edit(*copy);
      a.controller = copy;
    };
  };
  const Case cases[] = {
      {"an int set to a new value", [](Animator& a, Harness&) { a.SetInteger("AnimParam2", 1); }, "Save"},
      {"an int set to the value it holds", [](Animator& a, Harness&) { a.SetInteger("AnimPar", 3); }, "Idle"},
      {"a bool set, the int beside it holding", [](Animator& a, Harness&) { a.SetBool("waving", true); },
       "Wave"},
      {"a trigger set", [](Animator& a, Harness&) { a.SetTrigger("Nod"); }, "Nod"},
      {"a trigger set and reset",
       [](Animator& a, Harness&) {
         a.SetTrigger("Nod");
         a.ResetTrigger("Nod");
       },
       "Idle"},
      {"a state played whose way out holds", [](Animator& a, Harness&) { a.Play("Save"); }, "Idle"},
      {"the controller replaced by an edited copy",
       edited([](AnimatorController& c) { c.transitions[2].conditions[0].mode = ConditionMode::IfNot; }),
       "Nod"},
      {"the controller replaced by one built the same way but for one threshold",
       [](Animator& a, Harness&) { a.controller = KeeperController(0); }, "Save"},
      {"a state added that a transition whose conditions hold leads to",
       [](Animator& a, Harness& h) {
         // The transition's conditions hold at once but its target does not exist yet, so the two
         // frames leave the machine in Idle. Adding the state alone must then be enough.
         a.controller->transitions.push_back({"Idle", "Later", {{"waving", ConditionMode::IfNot}}});
         h.Frames(2);
         a.controller->states.push_back({"Later", nullptr});
       },
       "Later"},
      {"its transitions assigned anew",
       [](Animator& a, Harness&) {
         // The new list has the same length and differs in one threshold, and an assignment may
         // reuse the old storage, so neither size nor address need reveal the change.
         auto transitions = a.controller->transitions;
         transitions[0].conditions[0].threshold = 0;
         a.controller->transitions = transitions;
       },
       "Save"},
  };
  // AnimPar already satisfies its half of the way to Wave, so that setting waving alone completes
  // it.
  const auto setUp = [](Animator& a) {
    a.SetInteger("AnimParam2", 0);
    a.SetInteger("AnimPar", 3);
    a.SetBool("waving", false);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    EXPECT_EQ(StateAfterChange(setUp, c.apply), c.state);
  }
}

// A state played backwards from where it enters (0) holds there: its events at 0 do not fire again every
// frame it holds.
TEST(AnimatorEventsTest, BackwardsStateHoldsAtItsStartWithoutRepeatingEvents) {
  Harness h;
  auto clip = Clip("wave", 0.5f, false, 2);
  clip->events = {{0.0f, "AtStart"}, {0.25f, "Halfway"}};
  auto ctl = std::make_shared<AnimatorController>();
  // The third value is the state's speed; -1 plays the clip backwards.
  ctl->states = {{"Wave", clip, -1.0f}};
  GameObject* o = h.scene().CreateObject("umpire");
  std::map<std::string, int> calls;
  struct Counter : Component {};
  // Clip events call operations by name on the animated object, so a bare component is added there
  // to register counters for them.
  auto* counter = o->AddComponent<Counter>();
  for (const char* op : {"AtStart", "Halfway"}) counter->RegisterOperation(op, [&calls, op] { calls[op]++; });
  auto* a = o->AddComponent<Animator>();
  a->controller = ctl;
  h.Seconds(1.0);
  EXPECT_EQ(calls["Halfway"], 0) << "starting at 0, a backwards clip has nothing behind it";
  EXPECT_EQ(calls["AtStart"], 0);
  EXPECT_NEAR(o->transform().localPosition().x, 0.0f, 1e-4);
}

// A state with an exit time lasts the frames its clip's written length takes at the frame rate
// (0.3f at 60 frames a second: 18 frames), not one more when the float sum of frame times falls short.
TEST(AnimatorExitTimeTest, StateLastsItsWrittenLength) {
  for (const float length : {0.1f, 0.3f, 0.5f, 0.7f, 1.1f}) {
    SCOPED_TRACE(length);
    Harness h;
    h.SetFrameRate(60);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states = {{"Idle", Clip("idle", 1.0f, true, 0)}, {"Nod", Clip("nod", length, false, 1)}};
    ctl->transitions = {{"Idle", "Nod", {{"nod", ConditionMode::If}}}, {"Nod", "Idle", {}, true, 1.0f}};
    auto* a = h.scene().CreateObject("keeper")->AddComponent<Animator>();
    a->controller = ctl;
    h.Frames(1);
    a->SetTrigger("nod");
    int frames = 0;
    // The frame that enters Nod is counted too, so the count is the number of frames that end in
    // Nod. The cap of 200, well above the 66 frames of the longest clip, ends the loop if the
    // state is never left.
    for (h.Frames(1); a->currentState() == "Nod" && frames < 200; h.Frames(1)) ++frames;
    // Rounding matters because 0.7f lies slightly below 0.7: times 60 it gives just under 42,
    // which a plain cast would cut to 41.
    EXPECT_EQ(frames, static_cast<int>(std::lround(length * 60.0)));
  }
}

}  // namespace
}  // namespace ft
