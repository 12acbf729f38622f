#include "game/bot/ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::bot {

namespace {

// The goal: posts at x = 0 and -6.5, the bar at y = 2.4. The boxes keep clear of the woodwork; a
// goal goes in the gap the keeper's furthest dive leaves inside the right post (its fingertips reach
// 2.9 m from the goal's centre, the post's inside is 3.2 m from it): a ball's centre from 2.99 to
// 3.11 m clears both, the football's too.
constexpr float kRightPost = 0.0f;
constexpr float kLeftPost = -6.5f;
constexpr float kBar = 2.4f;
constexpr float kPostMargin = 0.45f;
constexpr float kBarMargin = 0.7f;
constexpr float kPointComfort = 7.0f;  // heights above this are still points, just slower
constexpr float kGoalLow = 0.25f;
constexpr float kGoalHigh = 1.9f;
constexpr float kGoalGapOuter = 0.26f;  // from the right post's centre
constexpr float kGoalGapInner = 0.14f;
constexpr float kWideMargin = 3.0f;
constexpr float kNotReached = 1000.0f;

struct Box {
  float xMin, xMax, yMin, yMax;
};

Box TargetBox(BotTarget t) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  switch (t) {
    case BotTarget::Point:
      return {kLeftPost + kPostMargin, kRightPost - kPostMargin, kBar + kBarMargin, inf};
    case BotTarget::Goal:
      return {kRightPost - kGoalGapOuter, kRightPost - kGoalGapInner, kGoalLow, kGoalHigh};
    case BotTarget::WideLeft:
      return {-inf, kLeftPost - kWideMargin, 0.0f, inf};
    case BotTarget::WideRight:
      return {kRightPost + kWideMargin, inf, 0.0f, inf};
  }
  return {};
}

float Outside(float v, float lo, float hi) {
  return v < lo ? lo - v : (v > hi ? v - hi : 0.0f);
}

}  // namespace

float ShotPlanner::AimX(BotTarget target) {
  switch (target) {
    case BotTarget::Point:
      return (kLeftPost + kRightPost) / 2.0f;
    case BotTarget::Goal:
      return kRightPost - 0.5f * (kGoalGapOuter + kGoalGapInner);  // past the keeper's reach
    case BotTarget::WideLeft:
      return kLeftPost - 8.0f;
    case BotTarget::WideRight:
      return kRightPost + 8.0f;
  }
  return 0.0f;
}

ft::Vector3 ShotPlanner::StrikeDeltaV(const ShotSetup& s, float meterAngle, float yaw) {
  // The ball turns by pitch then yaw in its own axes, and the push is taken in the turned frame.
  const ft::Quaternion turned = s.facing * ft::EulerToQuaternion({meterAngle, yaw, 0.0f});
  return turned * s.push * (FlightModel::kStep / s.flight.mass);
}

Crossing ShotPlanner::Predict(const ShotSetup& s, float meterAngle, float yaw) {
  return FlightModel::Predict(s.state, s.freeSteps, StrikeDeltaV(s, meterAngle, yaw), s.flight);
}

float ShotPlanner::SolveYaw(const ShotSetup& s, float meterAngle, BotTarget target) {
  const float aim = AimX(target);
  // The crossing's x grows with the yaw; bisection over the swipe's range.
  float lo = -kMaxYaw, hi = kMaxYaw;
  const float aimHeading = std::atan2(aim - s.state.position.x, -s.state.position.z);
  auto missBy = [&](float yaw) {
    const ft::Vector3 v = StrikeDeltaV(s, meterAngle, yaw);
    const Crossing c = FlightModel::Predict(s.state, s.freeSteps, v, s.flight);
    if (c.reached) return c.x - aim;
    // Short of the line: steer by where the launch heads instead.
    return std::atan2(v.x, v.z) - aimHeading;
  };
  if (missBy(lo) >= 0.0f) return lo;
  if (missBy(hi) <= 0.0f) return hi;
  for (int i = 0; i < 16; ++i) {
    const float mid = 0.5f * (lo + hi);
    (missBy(mid) < 0.0f ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi);
}

float ShotPlanner::Cost(const Crossing& c, BotTarget target) {
  if (!c.reached) return kNotReached;
  const Box b = TargetBox(target);
  float cost = 3.0f * Outside(c.x, b.xMin, b.xMax) + Outside(c.y, b.yMin, b.yMax);
  switch (target) {
    case BotTarget::Point:
      // Comfortably over the bar, but not needlessly high (a longer flight).
      cost += 0.05f * Outside(c.y, b.yMin, kPointComfort) + 0.02f * c.seconds;
      break;
    case BotTarget::Goal:
      // In the air, near the middle of the mouth's height.
      cost += (c.bounces > 0 ? 0.5f : 0.0f) + 0.1f * std::fabs(c.y - 0.5f * (kGoalLow + kGoalHigh));
      break;
    case BotTarget::WideLeft:
    case BotTarget::WideRight:
      cost += 0.01f * c.seconds;
      break;
  }
  return cost;
}

ShotPlan ShotPlanner::ForAngle(const ShotSetup& s, float meterAngle, BotTarget target) {
  ShotPlan plan;
  plan.meterAngle = meterAngle;
  plan.yaw = SolveYaw(s, meterAngle, target);
  plan.crossing = Predict(s, meterAngle, plan.yaw);
  plan.cost = Cost(plan.crossing, target);
  return plan;
}

ShotPlan ShotPlanner::Best(const ShotSetup& s, const std::vector<float>& meterAngles, BotTarget target) {
  ShotPlan best;
  best.cost = std::numeric_limits<float>::infinity();
  for (float angle : meterAngles) {
    const ShotPlan p = ForAngle(s, angle, target);
    if (p.cost < best.cost) best = p;
  }
  return best;
}

}  // namespace game::bot
