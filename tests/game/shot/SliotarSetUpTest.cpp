// Set-up of a new ball: per-ball keys, sport, wind and bonuses, facing the goal, distance, strike flags.
#include <cmath>

#include "SliotarTestScene.h"
#include "engine/physics/SphereCollider.h"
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
namespace values = game::values;

class SliotarSetUpTest : public SliotarSceneTest {};

// Each key is first given a value other than its idle one, so a key that set-up fails to write
// shows up as a failure. Two rows differ from the usual Yes to No: the wind kill goes back to
// empty, and the timed game over goes back to Yes.
TEST_F(SliotarSetUpTest, NewBallPutsEveryPerBallKeyAtItsIdleValue) {
  struct Key {
    std::string_view key, stale, fresh;
  };
  const Key perBall[] = {
      {keys::kSwungTooLate, flags::kYes, flags::kNo},
      {keys::kKillWind, flags::kYes, flags::kEmpty},
      {keys::kSliotarCanBeDestroyedAfterXSecs, flags::kYes, flags::kNo},
      {keys::kDestroySliotarEarly, flags::kYes, flags::kNo},
      {keys::kSetTimeRemainingTo2Seconds, flags::kYes, flags::kNo},
      {keys::kHurleySaveSoundHasBeenPlayed, flags::kYes, flags::kNo},
      {keys::kPenaltyInProgress, flags::kYes, flags::kNo},
      {keys::kPenaltyBallPlaced, flags::kYes, flags::kNo},
      {keys::kAllowTimedGameOver, flags::kNo, flags::kYes},
      {keys::kLifeCanBeAdded, flags::kYes, flags::kNo},
      {keys::kRaycastHasFoundPoint, flags::kYes, flags::kNo},
  };
  for (const Key& k : perBall) Prefs::SetString(k.key, k.stale);
  game::GameManagerStatics::hasAlreadyLostLife = true;
  game::PlanePitchStatics::hasBeenShot = true;
  // The tutorial: a first shot taken marks the second ball as placed.
  const std::string secondPlaced = game::TrainingStepKey(2, game::TrainingStep::SliotarPlaced);
  // Set-up reads the first ball's progress to decide about the second, so both training keys must
  // be written before the ball is placed.
  Prefs::SetString(game::TrainingStepKey(1, game::TrainingStep::ShotTaken), flags::kYes);
  Prefs::SetString(secondPlaced, flags::kNo);

  game::script_sliotar* ball = Place();
  h->Frames(1);  // set-up runs from the start hook
  for (const Key& k : perBall) EXPECT_EQ(Prefs::GetString(k.key), k.fresh) << k.key;
  EXPECT_FALSE(game::GameManagerStatics::hasAlreadyLostLife);
  EXPECT_EQ(Prefs::GetString(secondPlaced), flags::kYes);
  EXPECT_TRUE(game::script_sliotar::delayActiveAfterInstantiation);
  EXPECT_FALSE(ball->raiseOnlyOnce);
  EXPECT_FALSE(ball->shootOnlyOnce);
  EXPECT_TRUE(Body(ball)->freezeRotation);
  EXPECT_TRUE(game::HurleyAnimationStatics::hasBeenReset);
  EXPECT_TRUE(game::HurleyAnimationStatics::hasBeenRisen);
  // The pitch plane's struck flag is cleared one frame later.
  EXPECT_TRUE(game::PlanePitchStatics::hasBeenShot);
  h->Frames(1);
  EXPECT_FALSE(game::PlanePitchStatics::hasBeenShot);
}

// The sport is read at set-up, so each case writes its code before placing a ball. "H" gives
// radius 0.6 and shows visuals 0 and 1; the other codes here give 1.4 and show visual 2.
TEST_F(SliotarSetUpTest, SportChoosesColliderRadiusVisualsAndAirborneHeight) {
  struct Case {
    std::string_view code;
    const char* strSport;
    float radius;
    bool hurlingVisuals, footballVisual;
    double fromGround;
  };
  const Case cases[] = {
      {"H", "H", 0.6f, true, false, 0.2},
      {"F", "F", 1.4f, false, true, -0.2},
      {"", "F", 1.4f, false, true, -0.2},   // anything but "H" is football
      {"h", "F", 1.4f, false, true, -0.2},  // compared exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code));
    SetSport(c.code);
    game::script_sliotar* ball = Place();
    h->Frames(1);
    EXPECT_EQ(ball->strHurlingOfFootball, c.strSport);
    EXPECT_FLOAT_EQ(ball->gameObject()->GetComponent<ft::SphereCollider>()->radius, c.radius);
    EXPECT_EQ(ball->gameSphereObjects[0]->activeSelf(), c.hurlingVisuals);
    EXPECT_EQ(ball->gameSphereObjects[1]->activeSelf(), c.hurlingVisuals);
    EXPECT_EQ(ball->gameSphereObjects[2]->activeSelf(), c.footballVisual);
    // The shot window opens only while the ball is above this height. A football's -0.2 lets it be
    // struck from the ground, while a sliotar has to be raised past 0.2.
    EXPECT_DOUBLE_EQ(ball->dblFromGround, c.fromGround);
    // The old ball is removed and a frame run before the next case, so that two balls do not share
    // the scene and the global keys.
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarSetUpTest, WindIsDrawnPerBallWithinHalfAMetreAndPublished) {
  // Both start outside the allowed range of -0.5 to 0.5, so the first draw replaces each of them.
  float smallest = 1.0f, largest = -1.0f;
  for (int i = 0; i < 40; ++i) {
    game::script_sliotar* ball = Place();
    h->Frames(1);
    const ft::Vector3 w = ball->randomWind;
    EXPECT_GE(w.x, -0.5f);
    EXPECT_LE(w.x, 0.5f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kWindDirection), w.x);
    smallest = std::min(smallest, w.x);
    largest = std::max(largest, w.x);
    h->scene().Destroy(ball->gameObject());
  }
  // If the draws are spread evenly, the chance that 40 of them all miss the part below -0.2 is 0.7
  // to the power 40, under one in a million.
  EXPECT_LT(smallest, -0.2f);  // both directions occur
  EXPECT_GT(largest, 0.2f);
}

// Set-up takes a bonus by emptying its key, so the next ball does not get it again. The penalty
// bonus is turned into the penalty-in-progress key, and the no-goalkeeper bonus must survive
// set-up untouched.
TEST_F(SliotarSetUpTest, BonusesTakenAtSetUp) {
  struct Case {
    std::string_view bonus;
    std::string_view bonusAfter;
    bool windless;
    std::string_view penalty;
  };
  const Case cases[] = {
      {values::kBonusNoWind, "", true, flags::kNo},
      {values::kBonusExtraLife, "", false, flags::kNo},
      {values::kBonusExtraTime, "", false, flags::kNo},
      {values::kBonusDoublePoints, "", false, flags::kNo},
      {values::kBonusPenalty, "", false, flags::kYes},
      {values::kBonusNoGoalkeeper, values::kBonusNoGoalkeeper, false, flags::kNo},  // the placement's to take
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bonus));
    Prefs::SetString(keys::kBonusAchieved, c.bonus);
    // 9 lies outside the range a ball can draw, so the comparison below fails if set-up leaves the
    // old wind published.
    Prefs::SetFloat(keys::kWindDirection, 9.0f);
    game::script_sliotar* ball = Place();
    h->Frames(1);
    EXPECT_EQ(Prefs::GetString(keys::kBonusAchieved), c.bonusAfter);
    EXPECT_EQ(Prefs::GetString(keys::kPenaltyInProgress), c.penalty);
    if (c.windless) {
      EXPECT_EQ(ball->randomWind, ft::Vector3(0.0f));
      EXPECT_EQ(Prefs::GetFloat(keys::kWindDirection), 0.0f);
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kWindDirection), ball->randomWind.x);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarSetUpTest, BallFacesTheGoalPostsUnlessItIsAPenalty) {
  const ft::Vector3 spot{-20.0f, 0.035f, -40.0f};
  game::script_sliotar* ball = Place(spot);
  h->Frames(1);
  const ft::Vector3 toPosts = glm::normalize(kGoalPosts - spot);
  const ft::Vector3 forward = ball->transform().forward();
  // For unit vectors a dot product of 1 means the same direction, so this covers turn and tilt
  // together.
  EXPECT_NEAR(glm::dot(forward, toPosts), 1.0f, 1e-5f);
  EXPECT_NEAR(ball->transform().right().y, 0.0f, 1e-5f);  // up stays in the vertical plane
  h->scene().Destroy(ball->gameObject());
  h->Frames(1);

  Prefs::SetString(keys::kBonusAchieved, values::kBonusPenalty);
  ball = Place({-3.25f, 0.035f, -13.12f});
  h->Frames(1);
  // Place gives the ball no rotation, so a ball that set-up leaves alone still looks along +z.
  EXPECT_NEAR(glm::dot(ball->transform().forward(), ft::Vector3(0, 0, 1)), 1.0f, 1e-6f);  // as placed
}

TEST_F(SliotarSetUpTest, DistanceIsMeasuredFromTheGoalCentreAndPublishedInWholeMetres) {
  struct Case {
    ft::Vector3 spot;
    float dist;
    int shown;
  };
  // The third spot is 30 metres to the side and 40 metres out, which gives 50, so both directions
  // must count. The second shows the rounding: 24.46 becomes 24.5, and that half goes to the even
  // 24.
  const Case cases[] = {
      {{-3.5f, 0.035f, -30.0f}, 30.0f, 30},
      {{-3.5f, 0.035f, -24.46f}, 24.5f, 24},
      {{-3.5f + 30.0f, 0.1f, -40.0f}, 50.0f, 50},
      {{-3.25f, 0.035f, -13.12f}, 13.1f, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot.z);
    game::script_sliotar* ball = Place(c.spot);
    h->Frames(1);
    // The tolerance is just over half of a tenth, the most that rounding to a tenth can move a
    // distance.
    EXPECT_NEAR(ball->dist, c.dist, 0.051f);
    EXPECT_EQ(Prefs::GetInt(keys::kDistance), c.shown);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

// The advert key must be set before the ball is placed, because set-up chooses the length of the
// tap lock from it.
TEST_F(SliotarSetUpTest, AnAdvertLoadingAtSetUpStretchesTheTapLockToOnePointTwoSeconds) {
  Prefs::SetString(keys::kSkippableAdIsBeingLoaded, flags::kYes);
  Place();
  h->Frames(1);
  const double setUp = Now();
  const bool unlocked = h->RunUntil([] { return !game::script_sliotar::delayActiveAfterInstantiation; }, 3.0);
  // Stop here if the lock never lifted, since the time measured below would then be only the three
  // second limit.
  ASSERT_TRUE(unlocked);
  EXPECT_NEAR(Now() - setUp, 1.2, 0.04);
  EXPECT_EQ(Prefs::GetString(keys::kSkippableAdIsBeingLoaded), flags::kNo);
}

}  // namespace
}  // namespace sliotar_test
