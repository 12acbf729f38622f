#include "game/bot/FlightModel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game::bot {

namespace {

// Well above what rounding can add to a ball's z over its life (a few thousandths of a metre).
constexpr float kShortMargin = 0.05f;

// Along z first: a ball in flight lies short of the volume in front of the goal for most of its steps.
bool Inside(const DragVolume& v, ft::Vector3 p) {
  return p.z >= v.min.z && p.z <= v.max.z && p.y >= v.min.y && p.y <= v.max.y && p.x >= v.min.x &&
         p.x <= v.max.x;
}

// A bounce on the grass: the vertical speed turns with the restitution; friction takes up to 2/7 of
// the sideways speed (a sliding sphere starts to roll).
// Always inlined: a call would keep the predicted state in memory, not in registers, through every step.
[[gnu::always_inline]] inline void Bounce(FlightState& s, const FlightParams& p, int* bounces) {
  const float in = -s.velocity.y;
  s.position.y = p.radius;
  s.velocity.y = in * p.restitution;
  if (s.velocity.y < 0.3f) s.velocity.y = 0.0f;  // rolling
  ft::Vector2 flat{s.velocity.x, s.velocity.z};
  const float speed = glm::length(flat);
  if (speed > 0.0f) {
    const float loss = std::min(p.friction * (1.0f + p.restitution) * in, speed * 2.0f / 7.0f);
    flat *= (speed - loss) / speed;
    s.velocity.x = flat.x;
    s.velocity.z = flat.y;
  }
  if (bounces && in > 0.3f) ++*bounces;
}

}  // namespace

namespace {

// One step, with the wind's velocity change per step and the drag's divisor worked out by the caller
// (the same values Step works out, once for a whole prediction).
inline void Advance(FlightState& s, const FlightParams& p, bool windOn, float windDv, float dragDivisor,
                    int* bounces) {
  s.velocity.y += FlightModel::kGravity * FlightModel::kStep;
  if (windOn) s.velocity.x += windDv;
  if (p.nearGoal.drag > 0.0f && Inside(p.nearGoal, s.position)) s.velocity /= dragDivisor;
  s.position += s.velocity * FlightModel::kStep;
  if (s.position.y < p.radius && s.velocity.y < 0.0f) Bounce(s, p, bounces);
  if (s.position.y <= p.radius && s.velocity.y == 0.0f) s.position.y = p.radius;
}

float WindDv(const FlightParams& p) {
  return p.windForce / p.mass * FlightModel::kStep;
}

float DragDivisor(const FlightParams& p) {
  return 1.0f + p.nearGoal.drag * FlightModel::kStep;
}

}  // namespace

void FlightModel::Step(FlightState& s, const FlightParams& p, bool windOn, int* bounces) {
  Advance(s, p, windOn, WindDv(p), DragDivisor(p), bounces);
}

Crossing FlightModel::Predict(FlightState s, int freeSteps, ft::Vector3 deltaV, const FlightParams& params) {
  const FlightParams p =
      params;  // a copy of its own, which the steps' writes cannot touch: kept in registers
  Crossing c;
  const float windDv = WindDv(p), dragDivisor = DragDivisor(p);
  for (int i = 0; i < freeSteps; ++i) Advance(s, p, false, windDv, dragDivisor, nullptr);
  s.velocity += deltaV;
  const int steps = static_cast<int>(std::ceil(p.maxSeconds / kStep));
  for (int i = 0; i < steps; ++i) {
    const FlightState before = s;
    Advance(s, p, true, windDv, dragDivisor, &c.bounces);
    if (before.position.z < p.planeZ && s.position.z >= p.planeZ) {
      const float t = (p.planeZ - before.position.z) / (s.position.z - before.position.z);
      c.reached = true;
      c.x = before.position.x + t * (s.position.x - before.position.x);
      c.y = before.position.y + t * (s.position.y - before.position.y);
      c.seconds = (static_cast<float>(freeSteps + i) + t) * kStep;
      return c;
    }
    if (s.velocity.z <= 0.0f && s.position.z < p.planeZ) break;  // it will never get there
    // Nothing speeds the ball up along z (drag, bounces and friction only scale its speed down), so
    // one that stays short even at today's z speed for every step left never gets there: a ball
    // rolling to a stop short of the line is given up on here, not stepped to the end of its life.
    const float reach = s.velocity.z * kStep * static_cast<float>(steps - 1 - i);
    if (s.position.z + reach < p.planeZ - kShortMargin) break;
  }
  return c;
}

}  // namespace game::bot
