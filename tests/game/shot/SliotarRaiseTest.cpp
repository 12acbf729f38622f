// The tap that raises the ball: the tap zone, the gates, the 0.2 s lock, a finger held through
// placement, the shot counters, and the lift 0.345 s later.
#include "SliotarTestScene.h"
#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace sliotar_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace flags = game::flags;

class SliotarRaiseTest : public SliotarSceneTest {};

TEST_F(SliotarRaiseTest, OnlyTapsRightOfTheLeftSixthRaiseTheBall) {
  struct Case {
    int screenWidth;
    float x;
    bool raises;
  };
  const Case cases[] = {
      {1080, 10.0f, false},  {1080, 179.0f, false}, {1080, 180.0f, false},  // the sixth itself does not
      {1080, 180.5f, true},  {1080, 900.0f, true},  {1085, 180.5f, true},   // 1085 / 6 = 180 (whole number)
      {1085, 180.0f, false}, {540, 91.0f, true},    {540, 90.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << " wide, x " << c.x);
    h->input().SetScreen(c.screenWidth, 1920);
    game::script_sliotar* ball = PlaceReady();
    Tap({c.x, 900.0f});
    // Extra frames give a wrongly accepted tap time to show, so the rows that expect no raise also
    // catch a late one.
    h->Frames(3);
    EXPECT_EQ(ball->raiseOnlyOnce, c.raises);
    // The ball goes before the next row places its own, and the frame lets the removal take
    // effect.
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// Finger 0 is never lifted, so both touches are down when the ball rises. Looking at the first
// touch alone would leave it on the ground.
TEST_F(SliotarRaiseTest, TouchOutsideTheSixthCountsWhileAnotherFingerIsInside) {
  game::script_sliotar* ball = PlaceReady();
  h->input().Press(0, {50.0f, 500.0f});
  h->Frames(2);
  EXPECT_FALSE(ball->raiseOnlyOnce);
  h->input().Press(1, {600.0f, 500.0f});
  h->Frames(1);
  EXPECT_TRUE(ball->raiseOnlyOnce);
}

TEST_F(SliotarRaiseTest, TapIsIgnoredWhileAGateIsClosedAndALaterTouchRaises) {
  struct Gate {
    const char* name;
    // Called with true to close the gate and false to open it; `allowToRaise` has the opposite
    // sense, hence the negation. Each row ends with its gate open again, so it cannot block the
    // rows after it.
    std::function<void(bool closed)> set;
  };
  const Gate gates[] = {
      {"allowToRaise", [](bool closed) { game::GameManagerStatics::allowToRaise = !closed; }},
      {"game is paused",
       [](bool closed) { Prefs::SetString(keys::kGameIsPaused, closed ? flags::kYes : flags::kNo); }},
      {"game is paused, empty",
       [](bool closed) { Prefs::SetString(keys::kGameIsPaused, closed ? flags::kEmpty : flags::kNo); }},
      {"skippableAdIsBeingLoaded",
       [](bool closed) {
         Prefs::SetString(keys::kSkippableAdIsBeingLoaded, closed ? flags::kYes : flags::kNo);
       }},
  };
  // The same ball takes both taps, which shows that a refused tap neither uses up its one raise
  // nor is remembered until the gate opens.
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    game::script_sliotar* ball = PlaceReady();
    g.set(true);
    Tap();
    h->Frames(2);
    EXPECT_FALSE(ball->raiseOnlyOnce);
    g.set(false);
    Tap();
    EXPECT_TRUE(ball->raiseOnlyOnce);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarRaiseTest, TapsInTheFirstFifthOfASecondAreNotSeen) {
  game::script_sliotar* ball = Place();
  h->Frames(1);
  const double setUp = Now();
  // Tap repeatedly through the lock; none may raise the ball until 0.2 s have passed.
  while (Now() - setUp < 0.18) {
    Tap();
    ASSERT_FALSE(ball->raiseOnlyOnce) << "raised " << Now() - setUp << " s after set-up";
  }
  // The result of the wait is not checked here: running into the 1.0 s limit would fail the timing
  // check that follows.
  h->RunUntil([] { return !game::script_sliotar::delayActiveAfterInstantiation; }, 1.0);
  EXPECT_NEAR(Now() - setUp, 0.2, 0.02);
  Tap();
  EXPECT_TRUE(ball->raiseOnlyOnce);
}

// The finger goes down before the ball exists and no new touch begins, so the raise has to come
// from a touch that is merely still down.
TEST_F(SliotarRaiseTest, FingerHeldThroughPlacementRaisesTheNewBallWhenTheLockEnds) {
  h->input().Press(0, {700.0f, 800.0f});
  h->Frames(1);
  game::script_sliotar* ball = Place();
  h->Frames(1);
  const double setUp = Now();
  ASSERT_FALSE(ball->raiseOnlyOnce);
  ASSERT_TRUE(h->RunUntil([&] { return ball->raiseOnlyOnce; }, 1.0));
  // Raised in the first frame update after the lock ended (the lock ends after the frame updates).
  EXPECT_NEAR(Now() - setUp, 0.2 + h->frameTime(), 0.02);
  EXPECT_TRUE(ft::Input::touchCount() == 1);
}

TEST_F(SliotarRaiseTest, KeyRRaisesWithoutATouch) {
  game::script_sliotar* ball = PlaceReady();
  h->Key(ft::KeyCode::R);
  EXPECT_TRUE(ball->raiseOnlyOnce);
  // With no finger down the field holds -1, not a count of 0.
  EXPECT_EQ(ball->touchCountStartOfUpdate, -1);
}

TEST_F(SliotarRaiseTest, RaiseDoesItsStepsOnce) {
  game::script_sliotar* ball = PlaceReady();
  Prefs::SetString(game::TrainingStepKey(1, game::TrainingStep::TapCompleted), flags::kNo);
  // This flag is static and outlives a ball, so it is cleared first; the true expected below can
  // then only come from this tap.
  game::HurleyAnimationStatics::hasBeenRisen = false;
  Tap();
  EXPECT_TRUE(ball->raiseOnlyOnce);
  EXPECT_EQ(Prefs::GetString(keys::kAllowTimedGameOver), flags::kNo);
  EXPECT_FALSE(Body(ball)->freezeRotation);
  EXPECT_TRUE(game::HurleyAnimationStatics::hasBeenRisen);
  EXPECT_EQ(Prefs::GetString(game::TrainingStepKey(1, game::TrainingStep::TapCompleted)), flags::kYes);
  EXPECT_EQ(Prefs::GetInt("Shots Taken"), 1);
  // A ball is raised once: further taps count no more shots.
  Tap();
  Tap();
  EXPECT_EQ(Prefs::GetInt("Shots Taken"), 1);
  // The further taps must not complete the tap step stored under number 2 either.
  EXPECT_EQ(Prefs::GetString(game::TrainingStepKey(2, game::TrainingStep::TapCompleted)), "");
}

// Long range matters only in "main_game": the timed game row has it on and still counts in its own
// counter.
TEST_F(SliotarRaiseTest, EachRaisedBallCountsAShotInItsModesCounterWhateverTheSport) {
  struct Case {
    const char* mode;
    const char* longRange;
    const char* sport;
    const char* counter;  // "" = nothing counted
  };
  const Case cases[] = {
      {"main_game", "no", "H", "Shots Taken"},
      {"main_game", "no", "F", "Shots Taken"},
      {"main_game", "yes", "H", "Shots Taken Long Range"},
      {"main_game", "YES", "H", "Shots Taken"},  // only "yes" is long range
      {"sudden_death", "no", "F", "Shots Taken Sudden Death"},
      {"timed_game", "yes", "H", "Shots Taken Timed Game"},
      {"training", "no", "H", ""},
      {"", "no", "H", ""},
  };
  const char* counters[] = {"Shots Taken", "Shots Taken Long Range", "Shots Taken Sudden Death",
                            "Shots Taken Timed Game"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.longRange << " " << c.sport);
    game::GameManagerStatics::gameMode = c.mode;
    Prefs::SetString(keys::kLongRangeMode, c.longRange);
    SetSport(c.sport);
    // Starting all four at 7 shows that the right one is incremented to 8 rather than set to 1,
    // and that the others are left alone. A row with an empty counter name matches none, so all
    // must stay at 7.
    for (const char* k : counters) Prefs::SetInt(k, 7);
    game::script_sliotar* ball = PlaceReady();
    Tap();
    ASSERT_TRUE(ball->raiseOnlyOnce);
    for (const char* k : counters) EXPECT_EQ(Prefs::GetInt(k), std::string(k) == c.counter ? 8 : 7) << k;
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarRaiseTest, HurlingBallIsLiftedAndSpunAfterThreeHundredFortyFiveMilliseconds) {
  game::script_sliotar* ball = PlaceReady();
  auto* spin =
      ball->gameObject()->transform().Find("rotate_sliotar")->gameObject()->GetComponent<ft::Animation>();
  // Pressed directly and run for one frame, so that `tap` is the time just after the frame that
  // raised the ball.
  h->input().Press(0, {700.0f, 700.0f});
  h->Frames(1);
  const double tap = Now();
  ASSERT_TRUE(ball->raiseOnlyOnce);
  ASSERT_TRUE(h->RunUntil([&] { return Body(ball)->velocity().y > 0.0f; }, 1.0));
  // The lift acts at the first physics step after the routine woke.
  EXPECT_NEAR(Now() - tap, 0.345, 0.04);
  // The speed gained in a single physics step: a force of 25 for 0.02 s gives 0.5, divided by the
  // mass. The wait stops at the first upward speed, before further steps can change it.
  EXPECT_NEAR(Body(ball)->velocity().y, 25.0f * 0.02f / kBallMass, 1e-3f);
  EXPECT_TRUE(spin->IsPlaying(game::script_sliotar::kRotateClip));
}

TEST_F(SliotarRaiseTest, FootballStaysOnTheGround) {
  SetSport("F");
  game::script_sliotar* ball = PlaceReady({-3.5f, 0.1f, -30.0f});
  auto* spin =
      ball->gameObject()->transform().Find("rotate_sliotar")->gameObject()->GetComponent<ft::Animation>();
  Tap();
  ASSERT_TRUE(ball->raiseOnlyOnce);
  // Well past the 0.345 s at which a hurling ball is lifted, so a lift would have shown by now.
  // The tap still marks the football as raised; only the lift and the spin are left out.
  h->Seconds(0.6);
  EXPECT_EQ(Body(ball)->velocity(), ft::Vector3(0.0f));
  EXPECT_FLOAT_EQ(ball->transform().position().y, 0.1f);
  EXPECT_FALSE(spin->IsPlaying(game::script_sliotar::kRotateClip));
}

}  // namespace
}  // namespace sliotar_test
