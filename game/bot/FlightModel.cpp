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
// the sideways speed (a sliding sphere starts to roll). On the state's numbers one by one, so that a
// prediction keeps them in registers through its few hundred steps.
inline void Bounce(float& py, float& vx, float& vy, float& vz, const FlightParams& p, int* bounces) {
  const float in = -vy;
  py = p.radius;
  vy = in * p.restitution;
  if (vy < 0.3f) vy = 0.0f;  // rolling
  const float speed = std::sqrt(vx * vx + vz * vz);
  if (speed > 0.0f) {
    const float loss = std::min(p.friction * (1.0f + p.restitution) * in, speed * 2.0f / 7.0f);
    const float keep = (speed - loss) / speed;
    vx *= keep;
    vz *= keep;
  }
  if (bounces && in > 0.3f) ++*bounces;
}

// A ball's state as six plain numbers: kept in registers through a prediction's few hundred steps
// (the vector types' unions keep the compiler from doing that with a FlightState).
struct Ball {
  float px, py, pz, vx, vy, vz;
  explicit Ball(const FlightState& s)
      : px(s.position.x),
        py(s.position.y),
        pz(s.position.z),
        vx(s.velocity.x),
        vy(s.velocity.y),
        vz(s.velocity.z) {}
  FlightState state() const { return {{px, py, pz}, {vx, vy, vz}}; }
};

// One step, with the wind's velocity change per step and the drag's divisor worked out by the caller
// (the same values Step works out, once for a whole prediction).
inline void Advance(Ball& b, const FlightParams& p, bool windOn, float windDv, float dragDivisor,
                    int* bounces) {
  b.vy += FlightModel::kGravity * FlightModel::kStep;
  if (windOn) b.vx += windDv;
  if (p.nearGoal.drag > 0.0f && Inside(p.nearGoal, {b.px, b.py, b.pz})) {
    b.vx /= dragDivisor;
    b.vy /= dragDivisor;
    b.vz /= dragDivisor;
  }
  b.px += b.vx * FlightModel::kStep;
  b.py += b.vy * FlightModel::kStep;
  b.pz += b.vz * FlightModel::kStep;
  if (b.py < p.radius && b.vy < 0.0f) Bounce(b.py, b.vx, b.vy, b.vz, p, bounces);
  if (b.py <= p.radius && b.vy == 0.0f) b.py = p.radius;
}

float WindDv(const FlightParams& p) {
  return p.windForce / p.mass * FlightModel::kStep;
}

float DragDivisor(const FlightParams& p) {
  return 1.0f + p.nearGoal.drag * FlightModel::kStep;
}

}  // namespace

void FlightModel::Step(FlightState& s, const FlightParams& p, bool windOn, int* bounces) {
  Ball b(s);
  Advance(b, p, windOn, WindDv(p), DragDivisor(p), bounces);
  s = b.state();
}

Crossing FlightModel::Predict(FlightState start, int freeSteps, ft::Vector3 deltaV,
                              const FlightParams& params) {
  // Copies of their own, which nothing else can write: kept in registers through the steps.
  const FlightParams p = params;
  Ball s(start);
  int bounces = 0;
  Crossing c;
  const float windDv = WindDv(p), dragDivisor = DragDivisor(p);
  for (int i = 0; i < freeSteps; ++i) Advance(s, p, false, windDv, dragDivisor, nullptr);
  s.vx += deltaV.x;
  s.vy += deltaV.y;
  s.vz += deltaV.z;
  const int steps = static_cast<int>(std::ceil(p.maxSeconds / kStep));
  for (int i = 0; i < steps; ++i) {
    const Ball before = s;
    Advance(s, p, true, windDv, dragDivisor, &bounces);
    if (before.pz < p.planeZ && s.pz >= p.planeZ) {
      const float t = (p.planeZ - before.pz) / (s.pz - before.pz);
      c.reached = true;
      c.x = before.px + t * (s.px - before.px);
      c.y = before.py + t * (s.py - before.py);
      c.seconds = (static_cast<float>(freeSteps + i) + t) * kStep;
      break;
    }
    if (s.vz <= 0.0f && s.pz < p.planeZ) break;  // it will never get there
    // Nothing speeds the ball up along z (drag, bounces and friction only scale its speed down), so
    // one that stays short even at today's z speed for every step left never gets there: a ball
    // rolling to a stop short of the line is given up on here, not stepped to the end of its life.
    const float reach = s.vz * kStep * static_cast<float>(steps - 1 - i);
    if (s.pz + reach < p.planeZ - kShortMargin) break;
  }
  c.bounces = bounces;
  return c;
}

}  // namespace game::bot
