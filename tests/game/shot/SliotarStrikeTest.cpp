// The shot window, the swipe and the strike: the push the physics engine receives (measured as the
// velocity change of the next physics step), swipe clamping, refused swipes, the keyboard strike, the
// after-strike turn and the wind.
#include <cmath>

#include "SliotarTestScene.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioLog.h"
#include "engine/device/Debug.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "game/core/PrefKeys.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace sliotar_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace flags = game::flags;

// The launch push in the ball's set-up frame for meter angle theta and yaw psi (degrees).
ft::Vector3 ExpectedPush(float theta, float psi, float k) {
  // The push (0, 100, 175) is pitched by theta and then yawed by psi, which keeps its length. A
  // larger theta makes the shot flatter: at 0 the upward part is 100, at 20 it is about 34, and at
  // 45 it is about -53.
  const float t = glm::radians(theta), p = glm::radians(psi);
  // This is the horizontal part after pitching; the yaw then splits it into sideways and forward
  // shares. At theta 0 it is 175, and a yaw of 30 degrees gives 87.5 sideways and 151.6 forward.
  const float along = 100.0f * std::sin(t) + 175.0f * std::cos(t);
  return ft::Vector3(along * std::sin(p), 100.0f * std::cos(t) - 175.0f * std::sin(t), along * std::cos(p)) *
         k;
}

// Matches any part of a line, so a caller may give just the first digits of a logged number, as
// "41.9" does.
bool LogHas(std::string_view text) {
  for (const std::string& line : ft::Debug::Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Takes a ball through a whole strike: RaisedBall opens the shot window, DragTo makes the swipe,
// the test releases, and MeasurePush reads the result. MeasurePush must follow the strike
// directly, because the push shows up in a single physics step.
class SliotarStrikeTest : public SliotarSceneTest {
 protected:
  // A raised ball with its meter frozen at `theta`, its shot window open.
  game::script_sliotar* RaisedBall(float theta, ft::Vector3 spot = {-3.5f, 0.035f, -30.0f}) {
    // Has to be written before the ball is placed, since set-up is what takes the bonus.
    Prefs::SetString(keys::kBonusAchieved, game::values::kBonusNoWind);  // pushes are measured without wind
    game::script_sliotar* ball = PlaceReady(spot);
    // Kept before any swipe turns the ball, so that pushes can later be compared in a frame that
    // does not depend on where the ball was placed.
    setUpRotation_ = ball->transform().rotation();
    Tap();
    EXPECT_TRUE(ball->raiseOnlyOnce);
    ball->cycleAngle = theta;
    // EXPECT is used because ASSERT returns without a value and so cannot be used in a function
    // that returns a pointer.
    EXPECT_TRUE(RunUntilWindowOpen());
    return ball;
  }
  // Presses at `from` and moves in two steps to `to`; the release is the caller's.
  void DragTo(ft::Vector2 from, ft::Vector2 to) {
    // The first move lands a quarter of the way along and becomes the ball's start point. It lies
    // on the same straight line, so the swipe angle is unchanged, but the swipe is measured from
    // there and not from the press.
    h->Press(from);
    h->Move(from + (to - from) * 0.25f);
    h->Move(to);
  }
  // Steps to the next physics step and returns the push it applied, in the ball's set-up frame,
  // from the velocity change (gravity removed).
  ft::Vector3 MeasurePush(game::script_sliotar* ball) {
    ft::Rigidbody* body = Body(ball);
    const ft::Vector3 before = body->velocity();
    // A frame does not have to contain a physics step, so frames are run until the fixed clock
    // moves.
    const double fixedBefore = ft::Time::state().fixedTime;
    while (ft::Time::state().fixedTime == fixedBefore) h->Frames(1);
    const float dt = ft::Time::fixedDeltaTime();
    // The strike switches gravity on, so the same step also adds gravity times dt to the velocity,
    // which has to be taken out.
    const ft::Vector3 gravityPart = body->useGravity ? ft::Physics::gravity() * dt : ft::Vector3(0.0f);
    // Force is mass times the change of velocity divided by the length of the step.
    const ft::Vector3 world = (body->velocity() - before - gravityPart) * body->mass / dt;
    return glm::inverse(setUpRotation_) * world;
  }
  ft::Quaternion setUpRotation_{1, 0, 0, 0};
};

void ExpectNear(const ft::Vector3& a, const ft::Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Each case sets the meter and the swipe separately, so an error in pitch can be told from one in
// yaw. In the last row the swipe (100, 567.1) gives the arcsine of 100 / 575.9, which is 10
// degrees and below the limit of 30.
TEST_F(SliotarStrikeTest, SwipeHandsThePhysicsTheFixedPushTurnedByMeterAndSwipe) {
  struct Case {
    const char* name;
    const char* sport;
    float theta;
    ft::Vector2 swipe;  // from (540, 500)
    float psi;          // expected yaw after clamping
  };
  const Case cases[] = {
      {"hurling straight at meter 0", "H", 0.0f, {0, 600}, 0.0f},
      {"football straight at meter 0", "F", 0.0f, {0, 600}, 0.0f},
      {"hurling at the top of the meter", "H", 45.0f, {0, 600}, 0.0f},
      {"hurling at the meter's overshoot", "H", -2.5f, {0, 600}, 0.0f},
      {"45 degrees right clamps to 30", "H", 0.0f, {400, 400}, 30.0f},
      {"45 degrees left clamps to -30", "H", 0.0f, {-400, 400}, -30.0f},
      {"football, pitched and yawed", "F", 20.0f, {100, 567.1f}, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSport(c.sport);
    const bool hurling = std::string(c.sport) == "H";
    game::script_sliotar* ball = RaisedBall(c.theta, {-3.5f, hurling ? 0.035f : 0.1f, -30.0f});
    const ft::Vector2 from{540.0f, 500.0f};
    DragTo(from, from + c.swipe);
    h->Release();
    ASSERT_TRUE(ball->shootOnlyOnce);
    EXPECT_NEAR(ball->swipeAngle, c.psi, 0.05f);
    EXPECT_TRUE(Body(ball)->useGravity);
    ExpectNear(MeasurePush(ball), ExpectedPush(c.theta, c.psi, hurling ? 1.0f : 0.8f), 0.05f);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// Compares with plain numbers instead of ExpectedPush, so a mistake in that helper cannot hide one
// in the strike.
TEST_F(SliotarStrikeTest, StraightSwipeAtMeterZeroIsExactlyTheSportsPush) {
  for (const char* sport : {"H", "F"}) {
    SCOPED_TRACE(sport);
    SetSport(sport);
    game::script_sliotar* ball = RaisedBall(0.0f);
    DragTo({540, 500}, {540, 1100});
    h->Release();
    const ft::Vector3 expected =
        std::string(sport) == "H" ? ft::Vector3(0, 100, 175) : ft::Vector3(0, 80, 140);
    ExpectNear(MeasurePush(ball), expected, 0.05f);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarStrikeTest, StrikeRaisesTheAnimationFlagsCountsTheShotAndPlaysTheSportsSound) {
  struct Case {
    const char* sport;
    const char* sound;
    const char* silent;
  };
  for (const Case& c : {Case{"H", "puck", "kick"}, Case{"F", "kick", "puck"}}) {
    SCOPED_TRACE(c.sport);
    SetSport(c.sport);
    ft::AudioLog::Clear();
    ft::Debug::Clear();
    // Both flags are cleared for each sport because a strike raises the pair whichever sport is
    // played; a true below must come from this ball.
    game::HurleyAnimationStatics::hasBeenHit = false;
    game::BootAnimationStatics::hasBeenHit = false;
    Prefs::SetString(game::TrainingStepKey(1, game::TrainingStep::ShotTaken), flags::kNo);
    game::script_sliotar* ball = RaisedBall(10.0f);
    DragTo({540, 500}, {540, 900});
    h->Release();
    EXPECT_TRUE(ball->boolShotHasBeenTaken);
    EXPECT_TRUE(game::HurleyAnimationStatics::hasBeenHit);
    EXPECT_TRUE(game::BootAnimationStatics::hasBeenHit);
    EXPECT_EQ(Prefs::GetString(game::TrainingStepKey(1, game::TrainingStep::ShotTaken)), flags::kYes);
    EXPECT_EQ(ft::AudioLog::Count(c.sound), 1);
    EXPECT_EQ(ft::AudioLog::Count(c.silent), 0);
    EXPECT_TRUE(LogHas("Swipe Angle : 0"));
    EXPECT_TRUE(LogHas("Modified Swipe Angle : 0"));
    // One shot is reported; with no server it fails quietly into the debug log.
    const size_t lines = ft::Debug::Lines().size();
    // The line count was taken after the strike, so a new line is the sign that the report has
    // come back.
    EXPECT_TRUE(h->RunUntil([&] { return ft::Debug::Lines().size() > lines; }, 2.0));
    EXPECT_FALSE(LogHas("Form upload complete!"));
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// The start point is captured once per ball and survives a refused swipe, so all three swipes here
// are measured from the same place.
TEST_F(SliotarStrikeTest, BackwardsOrLevelSwipeIsRefusedAndTheWindowStaysOpen) {
  game::script_sliotar* ball = RaisedBall(0.0f);
  DragTo({540, 800}, {540, 400});  // down the screen
  h->Release();
  EXPECT_FALSE(ball->shootOnlyOnce);
  EXPECT_TRUE(LogHas("You can't shoot backwards!!!"));
  EXPECT_FALSE(Body(ball)->useGravity);
  // The start point stays where the first swipe first moved: (540, 700).
  EXPECT_EQ(ball->startPos, ft::Vector2(540, 700));
  // The first refusal is still in the log and would satisfy the next check if it were not cleared.
  ft::Debug::Clear();
  DragTo({900, 650}, {900, 700});  // level with the start point: refused too
  h->Release();
  EXPECT_FALSE(ball->shootOnlyOnce);
  EXPECT_TRUE(LogHas("You can't shoot backwards!!!"));
  // A second, upward swipe is measured from the first swipe's start point.
  DragTo({900, 900}, {900, 1100});
  h->Release();
  ASSERT_TRUE(ball->shootOnlyOnce);
  // The offset is (360, 400) and its length 538.1, so the arcsine of 0.669 gives 41.99 degrees.
  // Measured from its own start, this vertical swipe would give 0.
  EXPECT_TRUE(LogHas("Swipe Angle : 41.9"));  // (540, 700) to (900, 1100)
  EXPECT_FLOAT_EQ(ball->swipeAngle, 30.0f);
}

TEST_F(SliotarStrikeTest, TouchEndingInTheWindowWithoutAMoveMeasuresFromTheScreenCorner) {
  Prefs::SetString(keys::kBonusAchieved, game::values::kBonusNoWind);
  game::script_sliotar* ball = PlaceReady();
  Tap();
  h->input().Press(0, {800.0f, 1200.0f});
  // Waits for the risen flag and not for the window, because the release must come before the
  // window has seen the touch.
  ASSERT_TRUE(RunUntilRisen());
  h->Release();  // the first frame of the window sees only the end of the touch
  ASSERT_TRUE(ball->shootOnlyOnce);
  // With no move seen, the start point is still (0, 0), so the angle is the arcsine of 800 /
  // 1442.2.
  EXPECT_TRUE(LogHas("Swipe Angle : 33.69"));
  EXPECT_FLOAT_EQ(ball->swipeAngle, 30.0f);
}

// The key strike has no swipe, so its yaw is 0. Its pitch is the meter angle only when the first
// training shot reads YES; NO and empty both give a fixed 22.5 degrees. The meter angles in the
// table differ from 22.5 so that the two sources cannot be confused.
TEST_F(SliotarStrikeTest, KeyboardStrikePitchesByTheMeterOnlyAfterTheFirstTrainingShot) {
  struct Case {
    const char* firstShotTaken;
    float theta;
    float pitch;
  };
  const Case cases[] = {{"NO", 10.0f, 22.5f}, {"", 40.0f, 22.5f}, {"YES", 10.0f, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstShotTaken);
    Prefs::SetString(game::TrainingStepKey(1, game::TrainingStep::ShotTaken), c.firstShotTaken);
    game::script_sliotar* ball = RaisedBall(c.theta);
    h->input().PressKey(ft::KeyCode::S);
    h->Frames(1);
    ASSERT_TRUE(ball->shootOnlyOnce);
    EXPECT_TRUE(ball->boolShotHasBeenTaken);
    ExpectNear(MeasurePush(ball), ExpectedPush(c.pitch, 0.0f, 1.0f), 0.05f);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// The swipe (100, 400) yaws the ball by about 14 degrees. With a shoot angle of 12 the ball ends
// up facing about 2 degrees, yet the push must still point along 14, so it has to be fixed before
// the ball is turned back.
TEST_F(SliotarStrikeTest, AfterStrikeTurnsTheBallBackByTheShootAngleWithoutChangingThePush) {
  for (float shootAngle : {0.0f, 12.0f}) {
    SCOPED_TRACE(shootAngle);
    game::script_sliotar* ball = RaisedBall(0.0f);
    ball->shootAngle = shootAngle;
    DragTo({540, 500}, {640, 900});
    h->Release();
    const float psi = ball->swipeAngle;
    ExpectNear(MeasurePush(ball), ExpectedPush(0.0f, psi, 1.0f), 0.05f);
    // Yawed by the swipe, then back by the shoot angle.
    const ft::Vector3 f = glm::inverse(setUpRotation_) * ball->transform().forward();
    // Gives the heading as a yaw from the set-up direction, where 0 is straight ahead and positive
    // is to the right.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), psi - shootAngle, 0.05f);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarStrikeTest, WindActsOnlyFromTheStrikeUntilItIsKilled) {
  struct Case {
    const char* sport;
    float scale;
  };
  for (const Case& c : {Case{"H", 1.0f}, Case{"F", 1.2f}}) {
    SCOPED_TRACE(c.sport);
    SetSport(c.sport);
    game::script_sliotar* ball = PlaceReady();
    auto* wind = ball->gameObject()->GetComponent<ft::ConstantForce>();
    // Replaces the random draw made at set-up, so that the expected force is known: 0.4 for
    // hurling and 0.48 for football.
    ball->randomWind = ft::Vector3(0.4f, 0.0f, 0.0f);
    Tap();
    ASSERT_TRUE(RunUntilWindowOpen());
    // An open window is not enough; the force must stay zero until the ball is struck.
    EXPECT_EQ(wind->force, ft::Vector3(0.0f));
    DragTo({540, 500}, {540, 900});
    h->Release();
    EXPECT_FLOAT_EQ(wind->force.x, 0.4f * c.scale);
    EXPECT_EQ(wind->force.y, 0.0f);
    EXPECT_EQ(wind->force.z, 0.0f);
    h->Frames(3);
    EXPECT_FLOAT_EQ(wind->force.x, 0.4f * c.scale);
    Prefs::SetString(keys::kKillWind, flags::kYes);
    h->Frames(1);
    EXPECT_EQ(wind->force, ft::Vector3(0.0f));
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// The height must be strictly above the limit for the sport, so a sliotar at 0.2 is refused while
// one at 0.21 can be struck.
TEST_F(SliotarStrikeTest, WindowNeedsTheBallAboveItsAirborneHeight) {
  struct Case {
    const char* sport;
    float height;
    bool open;
  };
  const Case cases[] = {
      {"F", 0.1f, true},    // a football on the ground
      {"F", -0.19f, true},  // just above -0.2
      {"H", 0.2f, false},   // a sliotar fallen back to 0.2
      {"H", 0.15f, false}, {"H", 0.21f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sport << " at " << c.height);
    SetSport(c.sport);
    game::script_sliotar* ball = PlaceReady();
    Tap();
    // Waits for the risen flag, since the window itself must stay shut in some of these cases.
    ASSERT_TRUE(RunUntilRisen());
    // Hold the ball at the height under test.
    Body(ball)->SetVelocity(ft::Vector3(0.0f));
    ft::Vector3 p = ball->transform().position();
    p.y = c.height;
    ball->transform().SetPosition(p);
    // An open window writes No to this key, so emptying it first lets the next frame show whether
    // the window is open at this height.
    Prefs::SetString(keys::kSliotarIsDead, flags::kEmpty);
    h->Frames(1);
    EXPECT_EQ(Prefs::GetString(keys::kSliotarIsDead), c.open ? flags::kNo : flags::kEmpty);
    DragTo({540, 500}, {540, 900});
    h->Release();
    EXPECT_EQ(ball->shootOnlyOnce, c.open);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarStrikeTest, TrainingFreezeHoldsAFallingBallAtTheTopOfItsRise) {
  game::script_sliotar* ball = PlaceReady();
  auto* spin =
      ball->gameObject()->transform().Find("rotate_sliotar")->gameObject()->GetComponent<ft::Animation>();
  Tap();
  ASSERT_TRUE(RunUntilWindowOpen());
  // The spin must be running here, or finding it stopped later would prove nothing.
  ASSERT_TRUE(spin->IsPlaying(game::script_sliotar::kRotateClip));
  Prefs::SetString(keys::kFreezeSliotarForTraining, flags::kYes);
  h->Frames(2);  // still rising: nothing happens
  EXPECT_EQ(Prefs::GetString(keys::kFreezeSliotarForTraining), flags::kYes);
  Body(ball)->useGravity = true;
  // The freeze waits for a falling ball, so a small downward speed is enough to set it off.
  Body(ball)->SetVelocity(ft::Vector3(0.0f, -0.5f, 0.0f));
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(keys::kFreezeSliotarForTraining), flags::kNo);
  EXPECT_FALSE(Body(ball)->useGravity);
  EXPECT_FALSE(spin->IsPlaying(game::script_sliotar::kRotateClip));
  const float y = ball->transform().position().y;
  // At the speed given above the ball would drop 0.25 metres in this time, so a still height shows
  // that its motion was stopped too, not just gravity.
  h->Seconds(0.5);
  EXPECT_NEAR(ball->transform().position().y, y, 1e-4f);
}

}  // namespace
}  // namespace sliotar_test
