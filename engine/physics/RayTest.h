#pragma once
// Exact ray tests against one collider (internal to the physics module).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace ft {

// What a ray test reads of a collider: its size after scale, its world centre and rotation, and the
// distance from that centre within which all of it lies.
struct RayShape {
  ColliderDims dims;
  Vector3 center{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float reach = 0.0f;
};
RayShape RayShapeOf(const Collider& c);

// Whether the segment origin + t * dir, 0 <= t <= maxDistance, comes near enough to the shape's bound
// sphere that it may meet the shape: false only when RayTest would find nothing (the bound is padded
// well beyond rounding), so a ray tests exactly only the colliders near its path.
inline bool RayMayMeet(const RayShape& s, const Vector3& origin, const Vector3& dir, float maxDistance) {
  const Vector3 m = origin - s.center;
  const float along = std::clamp(-glm::dot(m, dir), 0.0f, maxDistance);
  const Vector3 nearest = m + along * dir;
  // Padded by a thousandth of the bound and a ten-thousandth of the distance (summed over the axes: at
  // least the distance), far beyond what rounding can move a point. Anything not finite compares false
  // and is tested exactly.
  const float limit = s.reach * 1.001f + 1e-4f * (1.0f + std::abs(m.x) + std::abs(m.y) + std::abs(m.z));
  return !(glm::dot(nearest, nearest) > limit * limit);
}

// Whether the ray origin + t * dir (dir of unit length), 0 <= t <= maxDistance, meets the collider of
// shape `s` from outside; fills `hit` when it does. A ray starting inside the collider does not meet it.
bool RayTest(const Collider& c, const RayShape& s, const Vector3& origin, const Vector3& dir,
             float maxDistance, RaycastHit& hit);

}  // namespace ft
