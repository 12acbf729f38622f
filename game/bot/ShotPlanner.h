#pragma once
// Chooses the shot for a target: which meter angle to tap at (from the angles the meter will pass)
// and which yaw to swipe at, from the ball's state as the player sees it (where it is, which way it
// faces, its wind) and the strike the ball hands to the physics engine.
#include <vector>

#include "engine/scene/Transform.h"
#include "game/bot/BotTarget.h"
#include "game/bot/FlightModel.h"

namespace game::bot {

// Everything the plan needs about the ball.
struct ShotSetup {
  FlightState state;       // at the moment the strike's push will be added, less the free steps below
  int freeSteps = 0;       // physics steps of free flight before the push
  ft::Quaternion facing;   // the ball's orientation before the swipe's turn
  ft::Vector3 push{0.0f};  // the strike push in the ball's own frame
  FlightParams flight;
};

struct ShotPlan {
  float meterAngle = 0.0f;  // degrees: the ball's pitch
  float yaw = 0.0f;         // degrees, to the right: the swipe's angle
  Crossing crossing;        // where the model expects the ball to cross the line
  float cost = 0.0f;        // 0 inside the target's box
};

class ShotPlanner {
 public:
  static constexpr float kMaxYaw = 30.0f;

  // The velocity change of the strike for a meter angle and yaw.
  static ft::Vector3 StrikeDeltaV(const ShotSetup& s, float meterAngle, float yaw);
  // The crossing for a meter angle and yaw.
  static Crossing Predict(const ShotSetup& s, float meterAngle, float yaw);
  // The yaw in [-30, 30] that brings the crossing nearest the target's aiming x at this meter angle.
  static float SolveYaw(const ShotSetup& s, float meterAngle, BotTarget target);
  // How far a crossing lies from the target's box (0 inside), with small preferences inside.
  static float Cost(const Crossing& c, BotTarget target);
  // The best plan over the meter angles offered.
  static ShotPlan Best(const ShotSetup& s, const std::vector<float>& meterAngles, BotTarget target);
  // The plan for a meter angle already fixed (the ball has been raised).
  static ShotPlan ForAngle(const ShotSetup& s, float meterAngle, BotTarget target);

  // The x the bot aims the crossing at.
  static float AimX(BotTarget target);
};

}  // namespace game::bot
