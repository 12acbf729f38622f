// Balls played in the real scene as a player would: a tap raises the ball, a swipe strikes it, and
// the next ball follows once the shot is over, whether it reached the goal line or timed out.
#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {
namespace {

using ft::Prefs;

TEST_F(GameSceneTest, TappedAndSwipedBallFliesOverTheBarAndTheNextBallFollows) {
  struct Case {
    std::string_view sport;
    float mass, k;
  };
  for (const Case& c :
       {Case{"H", game::tuning::kHurlingMass, 1.0f}, Case{"F", game::tuning::kFootballMass, 0.8f}}) {
    SCOPED_TRACE(std::string(c.sport));
    Load(c.sport, "training");
    ft::Ref<ft::GameObject> ball = Ball();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(RaiseAtMeter(0.0f));
    ASSERT_TRUE(RunUntilWindowOpen());
    auto* body = ball->GetComponent<ft::Rigidbody>();
    const ft::Vector3 before = body->velocity();
    SwipeAt(0.0f);
    ASSERT_TRUE(ball->GetComponent<game::script_sliotar>()->boolShotHasBeenTaken);
    h->Frames(1);  // the push acts at the next physics step
    // The push (0, 100, 175) x k, pitched by the meter (within 1.25 degrees of 0), for one step.
    const ft::Vector3 gained = body->velocity() - before;
    const float forward = 175.0f * c.k * 0.02f / c.mass;
    EXPECT_NEAR(gained.z, forward, 0.03f * forward);
    EXPECT_NEAR(gained.x, 0.0f, 0.01f * forward);  // straight at the goal

    const auto crossing = FollowToGoalLine();
    ASSERT_TRUE(crossing.has_value());
    EXPECT_GT(crossing->x, -6.5f);
    EXPECT_LT(crossing->x, 0.0f);
    EXPECT_GT(crossing->y, 2.4f);
    // The ball is removed and the next one placed on the training spot.
    ASSERT_TRUE(h->RunUntil([&] { return !ball && Ball() != nullptr; }, 3.0));
    EXPECT_EQ(game::script_Player::getShotNumber(), 2);
    EXPECT_FLOAT_EQ(Ball()->transform().position().z, -30.0f);
  }
}

TEST_F(GameSceneTest, RaisedBallNotStruckIsSwipedTooLateAndReplaced) {
  Load("H");
  ft::Ref<ft::GameObject> ball = Ball();
  ASSERT_TRUE(RaiseAtMeter(20.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  const double opened = Now();
  ASSERT_TRUE(h->RunUntil([] { return Prefs::GetString(game::keys::kSwungTooLate) == "YES"; }, 3.0));
  EXPECT_NEAR(Now() - opened, 1.5, 0.05);
  ASSERT_TRUE(h->RunUntil([&] { return !ball; }, 1.0));
  EXPECT_NEAR(Now() - opened, 1.6, 0.05);
  ASSERT_TRUE(h->RunUntil([&] { return Ball() != nullptr; }, 2.0));
  EXPECT_NEAR(Now() - opened, 1.6 + 1.1, 0.05);
  EXPECT_EQ(game::script_Player::getShotNumber(), 2);
}

TEST_F(GameSceneTest, HurlingLiftLeavesAComfortableShotWindow) {
  // Raised and never struck: the window opens 0.5 s after the tap and lasts while the sliotar is
  // above 0.2 m.
  Load("H", "training");
  ft::Ref<ft::GameObject> ball = Ball();
  ASSERT_TRUE(RaiseAtMeter(10.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  const double opened = Now();
  float peak = 0.0f;
  ASSERT_TRUE(h->RunUntil(
      [&] {
        const float y = ball->transform().position().y;
        peak = std::max(peak, y);
        return y <= 0.2f;
      },
      2.0));
  EXPECT_GT(Now() - opened, 0.6);
  EXPECT_GT(peak, 0.8f);
  EXPECT_LT(peak, 1.3f);
}

TEST_F(GameSceneTest, FootballStaysOnTheGroundAndItsWindowOpensHalfASecondAfterTheTap) {
  Load("F", "training");
  ft::Ref<ft::GameObject> ball = Ball();
  ASSERT_TRUE(RaiseAtMeter(10.0f));
  const double tapped = Now();
  ASSERT_TRUE(RunUntilWindowOpen());
  EXPECT_NEAR(Now() - tapped, 0.5, 0.05);
  EXPECT_LT(ball->transform().position().y, 0.11f);
}

TEST_F(GameSceneTest, BallsComeOneAfterAnotherWithTheMeterCycling) {
  Load("H");
  for (int shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE(shot);
    ft::Ref<ft::GameObject> ball = Ball();
    ASSERT_TRUE(ball);
    EXPECT_EQ(game::script_Player::getShotNumber(), shot);
    const float meterBefore = Prefs::GetFloat(game::keys::kCycleAnglePercent);
    ASSERT_TRUE(RaiseAtMeter(5.0f));
    EXPECT_NE(Prefs::GetFloat(game::keys::kCycleAnglePercent), meterBefore);
    ASSERT_TRUE(RunUntilWindowOpen());
    SwipeAt(5.0f);
    ASSERT_TRUE(h->RunUntil([&] { return !ball && Ball() != nullptr; }, 8.0));
  }
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

TEST_F(GameSceneTest, LowBallInFrontOfTheGoalEntersTheTimeLimitVolume) {
  // Struck with the meter at the top the ball leaves below the horizontal and runs along the grass
  // into the volume, which slows it and shortens its life.
  Load("H");
  ft::Ref<ft::GameObject> ball = PlaceAt({-3.25f, 0.035f, -20.0f}, true);
  ASSERT_TRUE(RaiseAtMeter(45.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  SwipeAt(0.0f);
  // The volume raises the drag at once; the next tick of the ball's life timer takes the shortened life.
  auto* body = ball->GetComponent<ft::Rigidbody>();
  ASSERT_TRUE(h->RunUntil(
      [&] { return body->drag == 1.0f || Prefs::GetString(game::keys::kSliotarIsDead) == "YES"; }, 3.0));
  EXPECT_FLOAT_EQ(body->drag, 1.0f);
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsDead), "NO");
}

TEST_F(GameSceneTest, NoPlacedBallStartsInsideTheTimeLimitVolume) {
  // The penalty spot is the placed ball nearest the goal.
  Load("F");
  Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusPenalty);
  ASSERT_NE(PlaceAt({-3.25f, 0.1f, -13.12f}, false), nullptr);
  h->Seconds(1.0);
  EXPECT_EQ(Prefs::GetString(game::keys::kSetTimeRemainingTo2Seconds), "NO");
  EXPECT_FLOAT_EQ(Ball()->GetComponent<ft::Rigidbody>()->drag, 0.0f);
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

TEST_F(GameSceneTest, FingerHeldThroughTheNextPlacementRaisesTheNewBallWhenItsLockEnds) {
  Load("H", "training");
  ft::Ref<ft::GameObject> first = Ball();
  ASSERT_TRUE(RaiseAtMeter(0.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  SwipeAt(0.0f);
  h->Press({800.0f, 600.0f});  // and keep it down
  ASSERT_TRUE(h->RunUntil([&] { return !first && Ball() != nullptr; }, 4.0));
  const double placed = Now();
  auto* next = Ball()->GetComponent<game::script_sliotar>();
  ASSERT_TRUE(h->RunUntil([&] { return next->raiseOnlyOnce; }, 1.0));
  EXPECT_NEAR(Now() - placed, 0.2, 0.05);
  h->Release();
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

TEST_F(GameSceneTest, GroundShotStoppedInFrontOfTheGoalIsEndedByTheTimeLimitVolume) {
  // Struck into the grass with the meter at the top, the ball runs at the goalkeeper, who stands in
  // its way; it stays in front of the line, and the volume it ran into ends it about 2 s later.
  Load("H");
  ft::Ref<ft::GameObject> ball = PlaceAt({-3.25f, 0.035f, -60.0f}, true);
  ASSERT_TRUE(RaiseAtMeter(45.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  SwipeAt(0.0f);
  // Entering the volume raises the ball's drag (the shortened life is taken by the next timer tick).
  auto* body = ball->GetComponent<ft::Rigidbody>();
  ASSERT_TRUE(h->RunUntil([&] { return body->drag == 1.0f; }, 3.0));
  const double entered = Now();
  ASSERT_TRUE(h->RunUntil([&] { return !ball; }, 4.0));
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsDead), "NO");  // it never reached the line
  EXPECT_NEAR(Now() - entered, 2.0, 0.15);
  ASSERT_TRUE(h->RunUntil([&] { return Ball() != nullptr; }, 2.0));
}

}  // namespace
}  // namespace scene_test
