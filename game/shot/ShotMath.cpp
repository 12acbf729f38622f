/*
 * Stateless shot arithmetic in degrees and metres; SwipeAngle and ClampSwipeAngle are separate
 * steps, so a caller wanting the limit must apply it.
 */
#include "game/shot/ShotMath.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFootballPushScale = 0.8f;
}  // namespace

float ShotMath::SwipeAngle(ft::Vector2 start, ft::Vector2 end) {
  const float length = glm::length(end - start);
  // A swipe of no length would divide zero by zero below.
  if (length <= 0.0f) return 0.0f;
  // Rounding can push the ratio just past 1, where asin gives NaN.
  const float share = std::clamp((end.x - start.x) / length, -1.0f, 1.0f);
  return std::asin(share) * kDegreesPerRadian;
}

float ShotMath::ClampSwipeAngle(float degrees) {
  return std::clamp(degrees, -kMaxSwipeAngle, kMaxSwipeAngle);
}

ft::Vector3 ShotMath::StrikePush(float forceUpward, float forceForward, bool hurling) {
  const float k = hurling ? 1.0f : kFootballPushScale;
  return ft::Vector3(0.0f, k * forceUpward, k * forceForward);
}

// std::nearbyint rounds halves to even under the default rounding mode.
float ShotMath::RoundToTenth(float metres) {
  return std::nearbyint(metres * 10.0f) / 10.0f;
}

int ShotMath::DisplayedDistance(float metres) {
  // Rounding twice can differ from rounding once: 25.46 becomes 25.5, then 26.
  return static_cast<int>(std::nearbyint(RoundToTenth(metres)));
}

}  // namespace game
