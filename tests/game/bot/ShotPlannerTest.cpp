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

// The crossing found by stepping the ball through its whole life, one Step at a time.
struct Followed {
  Crossing crossing;
  float lastZ = 0.0f;  // where a ball that never reached the line was at the end
};
Followed FollowWholeLife(FlightState s, ft::Vector3 deltaV, const FlightParams& p) {
  Followed f;
  s.velocity += deltaV;
  const int steps = static_cast<int>(std::ceil(p.maxSeconds / FlightModel::kStep));
  for (int i = 0; i < steps; ++i) {
    const FlightState before = s;
    FlightModel::Step(s, p, true, &f.crossing.bounces);
    if (before.position.z < p.planeZ && s.position.z >= p.planeZ) {
      const float t = (p.planeZ - before.position.z) / (s.position.z - before.position.z);
      f.crossing.reached = true;
      f.crossing.x = before.position.x + t * (s.position.x - before.position.x);
      f.crossing.y = before.position.y + t * (s.position.y - before.position.y);
      f.crossing.seconds = (static_cast<float>(i) + t) * FlightModel::kStep;
      return f;
    }
  }
  f.lastZ = s.position.z;
  return f;
}

// The model gives up on a ball that cannot reach the line any more: the crossing is the same, bit for
// bit, as following every ball to the end of its life, for balls that roll to a stop either side of
// the line, in a wind and in a drag volume.
TEST(FlightModelTest, GivingUpOnShortBallsChangesNoCrossing) {
  FlightParams calm;
  calm.mass = 0.114f;
  FlightParams windy = calm;
  windy.windForce = 0.3f;
  FlightParams dragged = windy;
  dragged.nearGoal = {{-20.0f, 0.0f, -10.0f}, {20.0f, 3.0f, 0.0f}, 1.0f};
  int reached = 0, nearlyReached = 0;
  for (const FlightParams& p : {calm, windy, dragged}) {
    for (float down : {-4.0f, -1.0f, 0.0f, 3.0f}) {
      for (float along = 4.0f; along < 30.0f; along += 0.05f) {
        const FlightState start{{0.0f, 0.5f, -30.0f}, {0.0f, 0.0f, 0.0f}};
        const ft::Vector3 push{1.0f, down, along};
        const Followed f = FollowWholeLife(start, push, p);
        const Crossing c = FlightModel::Predict(start, 0, push, p);
        SCOPED_TRACE("launch " + std::to_string(down) + ", " + std::to_string(along));
        ASSERT_EQ(c.reached, f.crossing.reached);
        if (!c.reached) {
          nearlyReached += f.lastZ > -0.3f;
          continue;
        }
        ++reached;
        EXPECT_EQ(c.x, f.crossing.x);
        EXPECT_EQ(c.y, f.crossing.y);
        EXPECT_EQ(c.seconds, f.crossing.seconds);
        EXPECT_EQ(c.bounces, f.crossing.bounces);
      }
    }
  }
  // Both sides of the line are met, and balls that come to rest within a few centimetres of it.
  EXPECT_GT(reached, 100);
  EXPECT_GT(nearlyReached, 5);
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
