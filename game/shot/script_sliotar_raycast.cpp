#include "game/shot/script_sliotar_raycast.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {
constexpr std::string_view kPlaneName = "universal_plane";
}

void script_sliotar_raycast::Start() {
  mPrevPos = transform().position();
}

void script_sliotar_raycast::Update() {
  RayCast();
}

void script_sliotar_raycast::RayCast() {
  const ft::Vector3 from = mPrevPos;
  const ft::Vector3 now = transform().position();
  mPrevPos = now;
  const ft::Vector3 d = now - from;
  const float length = glm::length(d);
  if (length <= kMinimumMove) return;  // a ray of zero length records nothing
  // Every hit on the plane along the segment, triggers included; with several the last one wins.
  for (const ft::RaycastHit& hit : ft::Physics::RaycastAllNamed(from, d / length, length, kPlaneName)) {
    if (!hit.collider) continue;
    signals::kRaycastX.Set(hit.point.x);
    signals::kRaycastY.Set(hit.point.y);
    signals::kRaycastHasFoundPoint.Set(true);
  }
}

}  // namespace game
