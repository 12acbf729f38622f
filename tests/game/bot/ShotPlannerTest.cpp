// The bot's flight model and shot planner on their own: the model's reach and drift against the
// closed-form flight, and plans that aim off the wind into each target's box.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bot/FlightModel.h"
#include "game/bot/ShotPlanner.h"

namespace bot_test {
namespace {

using game::bot::BotTarget;
using game::bot::Crossing;
using game::bot::FlightModel;
using game::bot::FlightParams;
using game::bot::FlightState;
using game::bot::ShotPlanner;
using game::bot::ShotSetup;

TEST(FlightModelTest, MatchesTheClosedFormFlightWithGravityAndWind) {
  FlightParams p;
  p.mass = 0.1f;
  p.windForce = 0.2f;  // 2 m/s^2 to the right
  p.planeZ = 0.0f;
  FlightState s{{0.0f, 1.0f, -30.0f}, {0.0f, 0.0f, 0.0f}};
  const Crossing c = FlightModel::Predict(s, 0, {0.0f, 10.0f, 30.0f}, p);
  ASSERT_TRUE(c.reached);
  EXPECT_NEAR(c.seconds, 1.0f, 0.021f);
  // Stepped velocity first, the model lands within a step's worth of the exact parabola.
  EXPECT_NEAR(c.y, 1.0f + 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(c.x, 0.5f * 2.0f, 0.05f);
  EXPECT_EQ(c.bounces, 0);

  // Launched downwards it bounces short and rolls on to the line.
  const Crossing low = FlightModel::Predict(s, 0, {0.0f, -3.0f, 25.0f}, p);
  ASSERT_TRUE(low.reached);
  EXPECT_GT(low.bounces, 0);
  EXPECT_LT(low.y, 0.5f);
  // Away from the goal it never gets there.
  EXPECT_FALSE(FlightModel::Predict(s, 0, {0.0f, 5.0f, -10.0f}, p).reached);
}

// A hurling ball in the nearest band, raised and facing the goal, in a wind to either side.
ShotSetup Sliotar(float x, float z, float wind) {
  ShotSetup s;
  s.state = {{x, 0.7f, z}, {0.0f, 2.5f, 0.0f}};
  s.facing = glm::quatLookAt(glm::normalize(ft::Vector3(-3.25f - x, 0.0f, -z)), ft::Vector3(0, 1, 0));
  // quatLookAt looks along -z; the ball's forward is +z.
  s.facing = s.facing * glm::angleAxis(glm::pi<float>(), ft::Vector3(0, 1, 0));
  s.push = {0.0f, 100.0f, 175.0f};
  s.flight.mass = 0.114f;
  s.flight.windForce = wind;
  return s;
}

TEST(ShotPlannerTest, PlansLandInTheTargetsBoxAimingOffTheWind) {
  std::vector<float> meter;
  for (float a = -1.25f; a <= 47.5f; a += 2.5f) meter.push_back(a);
  struct Case {
    BotTarget target;
    float xMin, xMax, yMin, yMax;
  };
  const Case cases[] = {{BotTarget::Point, -6.5f, 0.0f, 2.4f, 100.0f},
                        {BotTarget::Goal, -6.5f, 0.0f, 0.0f, 2.4f},
                        {BotTarget::WideLeft, -100.0f, -6.5f, 0.0f, 100.0f},
                        {BotTarget::WideRight, 0.0f, 100.0f, 0.0f, 100.0f}};
  for (const Case& c : cases) {
    const float calmAngle = ShotPlanner::Best(Sliotar(10.0f, -35.0f, 0.0f), meter, c.target).meterAngle;
    const float calmYaw = ShotPlanner::ForAngle(Sliotar(10.0f, -35.0f, 0.0f), calmAngle, c.target).yaw;
    for (float wind : {0.0f, 0.5f, -0.5f}) {
      SCOPED_TRACE(std::string(game::bot::TargetName(c.target)) + " in a wind of " + std::to_string(wind));
      const ShotSetup s = Sliotar(10.0f, -35.0f, wind);
      const auto plan = ShotPlanner::Best(s, meter, c.target);
      EXPECT_TRUE(plan.crossing.reached);
      EXPECT_GT(plan.crossing.x, c.xMin);
      EXPECT_LT(plan.crossing.x, c.xMax);
      EXPECT_GT(plan.crossing.y, c.yMin);
      EXPECT_LT(plan.crossing.y, c.yMax);
      EXPECT_LE(std::fabs(plan.yaw), ShotPlanner::kMaxYaw);
      // At the same meter angle a wind to the right is met by aiming further left, and the other
      // way round.
      const float yaw = ShotPlanner::ForAngle(s, calmAngle, c.target).yaw;
      if (wind > 0.0f) {
        EXPECT_LT(yaw, calmYaw);
      } else if (wind < 0.0f) {
        EXPECT_GT(yaw, calmYaw);
      }
    }
  }
}

}  // namespace
}  // namespace bot_test
