// The shot-height meter: 50 steps of 2.5 degrees per second of game time, reversing one step past
// either end, frozen by the tap.
#include <cmath>

#include "SliotarTestScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "game/core/PrefKeys.h"

namespace sliotar_test {
namespace {

using ft::Prefs;

class SliotarMeterTest : public SliotarSceneTest {
 protected:
  void TearDown() override {
    ft::Time::SetTimeScale(1.0f);
    SliotarSceneTest::TearDown();
  }
};

TEST_F(SliotarMeterTest, StepsFiftyTimesPerSecondOfGameTimeAndStaysWithinItsOvershoot) {
  struct Case {
    double fps;
    float timeScale;
  };
  // Frame times below the step, so each frame shows at most one step.
  const Case cases[] = {{60.0, 1.0f}, {144.0, 1.0f}, {60.0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, time scale " << c.timeScale);
    h->SetFrameRate(c.fps);
    ft::Time::SetTimeScale(c.timeScale);
    game::script_sliotar* ball = Place();
    h->Frames(1);
    const double setUp = Now();
    float last = ball->cycleAngle;
    int steps = 0;
    while (Now() - setUp < 1.0 - 1e-9) {
      h->Frames(1);
      const float angle = ball->cycleAngle;
      ASSERT_GE(angle, -2.5f);
      ASSERT_LE(angle, 47.5f);
      EXPECT_FLOAT_EQ(Prefs::GetFloat(game::keys::kCycleAnglePercent), angle / 45.0f);
      if (angle != last) {
        EXPECT_NEAR(std::abs(angle - last), 2.5f, 1e-4f);
        ++steps;
      }
      last = angle;
    }
    // First step 0.05 s after set-up, then every 0.02 s: 48 steps in the first second.
    EXPECT_NEAR(steps, 48, 1);
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarMeterTest, TurnsOneStepAfterPassingEitherEnd) {
  struct Case {
    float angle;
    const char* direction;
    float next[4];
  };
  const Case cases[] = {
      {44.0f, "UP", {46.5f, 44.0f, 41.5f, 39.0f}},
      {42.5f, "UP", {45.0f, 47.5f, 45.0f, 42.5f}},  // landing on 45 is not past it
      {1.0f, "DOWN", {-1.5f, 1.0f, 3.5f, 6.0f}},
      {2.5f, "DOWN", {0.0f, -2.5f, 0.0f, 2.5f}},
  };
  game::script_sliotar* ball = Place();
  h->Frames(1);
  ball->CancelInvoke();  // the test steps the meter itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ball->cycleAngle = c.angle;
    ball->strCountDirection = c.direction;
    for (float expected : c.next) {
      ball->CycleAngle();
      EXPECT_FLOAT_EQ(ball->cycleAngle, expected);
      EXPECT_FLOAT_EQ(Prefs::GetFloat(game::keys::kCycleAnglePercent), expected / 45.0f);
    }
  }
}

TEST_F(SliotarMeterTest, StartsAnywhereInRangeEitherWay) {
  bool sawUp = false, sawDown = false;
  for (int i = 0; i < 30; ++i) {
    game::script_sliotar* ball = Place();
    h->Frames(1);
    // The set-up draws the angle, then takes one step.
    EXPECT_GE(ball->cycleAngle, -2.5f);
    EXPECT_LE(ball->cycleAngle, 47.5f);
    sawUp |= ball->strCountDirection == "UP";
    sawDown |= ball->strCountDirection == "DOWN";
    h->scene().Destroy(ball->gameObject());
  }
  EXPECT_TRUE(sawUp);
  EXPECT_TRUE(sawDown);
}

TEST_F(SliotarMeterTest, TapFreezesTheMeter) {
  game::script_sliotar* ball = PlaceReady();
  Tap();
  ASSERT_TRUE(ball->raiseOnlyOnce);
  const float frozen = ball->cycleAngle;
  const float percent = Prefs::GetFloat(game::keys::kCycleAnglePercent);
  h->Seconds(1.0);
  EXPECT_EQ(ball->cycleAngle, frozen);
  EXPECT_EQ(Prefs::GetFloat(game::keys::kCycleAnglePercent), percent);
  EXPECT_FALSE(ball->IsInvoking("AngleHeightTick"));
}

}  // namespace
}  // namespace sliotar_test
