#pragma once
// Geometry of one shot: the yaw a swipe gives, the push handed to the physics engine and the
// distance shown for a ball.
#include "engine/scene/Transform.h"

namespace game {

class ShotMath {
 public:
  static constexpr float kMaxSwipeAngle = 30.0f;

  // A swipe strikes only when it ends higher up the screen than it started (towards the goal).
  static bool IsForward(ft::Vector2 start, ft::Vector2 end) { return end.y > start.y; }
  // Yaw in degrees of a forward swipe: the arcsine of its sideways share of its length, positive to
  // the right. Not clamped.
  static float SwipeAngle(ft::Vector2 start, ft::Vector2 end);
  static float ClampSwipeAngle(float degrees);
  // The strike push in the ball's own frame: (0, k * up, k * forward), k = 1 for hurling, 0.8 for football.
  static ft::Vector3 StrikePush(float forceUpward, float forceForward, bool hurling);
  // A distance rounded to one decimal, halves to even (24.46 gives 24.5).
  static float RoundToTenth(float metres);
  // Whole metres shown for a distance: first rounded to one decimal, then to a whole number, halves to even.
  static int DisplayedDistance(float metres);
};

}  // namespace game
