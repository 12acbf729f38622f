#pragma once
// The bot's model of a ball in flight, stepped like the physics engine (0.02 s, velocity first):
// gravity, the wind as a constant sideways force, bounces on the grass, and the extra drag of a
// volume near the ground in front of the goal. It predicts where the ball crosses the goal line.
#include "engine/scene/Transform.h"

namespace game::bot {

struct DragVolume {
  ft::Vector3 min{0.0f};
  ft::Vector3 max{0.0f};
  float drag = 0.0f;  // velocity divided by (1 + drag x dt) per step inside
};

struct FlightParams {
  float mass = 0.114f;
  float windForce = 0.0f;    // world x force from the strike on
  float radius = 0.035f;     // the ball touches the grass (y = 0) at this height
  float restitution = 0.4f;  // ball and grass together
  float friction = 0.7f;     // ball and grass together
  float planeZ = 0.0f;       // the goal line, where the scoring plane judges the crossing
  float maxSeconds = 5.0f;   // the ball's life after its strike
  DragVolume nearGoal;       // drag == 0: none
};

struct FlightState {
  ft::Vector3 position{0.0f};
  ft::Vector3 velocity{0.0f};
};

struct Crossing {
  bool reached = false;  // the ball reached the goal line within maxSeconds
  float x = 0.0f;
  float y = 0.0f;
  float seconds = 0.0f;  // from the start of the prediction
  int bounces = 0;       // on the grass before the line
};

class FlightModel {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr float kGravity = -9.81f;

  // One physics step of free flight (no strike push): wind on when `windOn`.
  static void Step(FlightState& s, const FlightParams& p, bool windOn, int* bounces = nullptr);
  // The crossing of a ball whose push `deltaV` is added at its next step (after `freeSteps` steps of
  // free flight without wind); the wind acts from the push on.
  static Crossing Predict(FlightState s, int freeSteps, ft::Vector3 deltaV, const FlightParams& p);
};

}  // namespace game::bot
