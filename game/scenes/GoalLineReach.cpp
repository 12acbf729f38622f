#include "game/scenes/GoalLineReach.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/shot/PlacementZone.h"
#include "game/shot/ShotMath.h"
#include "game/shot/script_sliotar.h"

namespace game {

namespace {

constexpr float kPhysicsStep = 0.02f;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr int kLastSequencedShot = 17;  // shot numbers past this repeat the furthest band

struct Sport {
  bool hurling;
  float mass;
  float windScale;
};

// The widest crossing from one spot. The ball faces the goal, the swipe turns it by at most the
// clamped angle, and no force speeds it along the ground: its path to the line is at most its strike
// speed times its life, which also bounds how far it can aim off. The wind, constant while it acts,
// drifts it at most half its acceleration times the life squared.
float WidestFrom(float x, float z, const Sport& sport) {
  const float speed = glm::length(ShotMath::StrikePush(script_sliotar::kForceUpward,
                                                       script_sliotar::kForceForward, sport.hurling)) *
                      kPhysicsStep / sport.mass;
  const float life = static_cast<float>(script_sliotar::kLifeSeconds);
  const float depth = std::abs(z);
  const float offset = x - layout::kGoalCentre.x;
  const float facing = std::atan2(std::abs(offset), depth);
  const float reach = std::min(depth / (speed * life), 1.0f);
  const float turn = std::min(facing + ShotMath::kMaxSwipeAngle * kDegrees, std::acos(reach));
  const float wind = script_sliotar::kMaxWind * sport.windScale / sport.mass;
  return std::abs(offset) + depth * std::tan(turn) + 0.5f * wind * life * life;
}

}  // namespace

float ReachableCrossingHalfWidth() {
  float widest = 0.0f;
  const Sport sports[] = {{true, tuning::kHurlingMass, 1.0f},
                          {false, tuning::kFootballMass, script_sliotar::kFootballWindScale}};
  for (const Sport& sport : sports) {
    widest = std::max(widest, WidestFrom(PlacementZone::kFixedSpotX, PlacementZone::kPenaltyZ, sport));
    widest = std::max(widest, WidestFrom(PlacementZone::kFixedSpotX, PlacementZone::kTrainingZ, sport));
    for (int n = 0; n <= kLastSequencedShot; ++n) {
      const Zone zone = PlacementZone::ForShot(n, sport.hurling, false);
      for (float x : {zone.xLeft, zone.xRight})
        for (float z : {zone.zTop, zone.zBot}) widest = std::max(widest, WidestFrom(x, z, sport));
    }
  }
  return widest;
}

}  // namespace game
