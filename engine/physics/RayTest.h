#pragma once
// Exact ray tests against one collider (internal to the physics module).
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
bool RayMayMeet(const RayShape& s, const Vector3& origin, const Vector3& dir, float maxDistance);

// Whether the ray origin + t * dir (dir of unit length), 0 <= t <= maxDistance, meets the collider of
// shape `s` from outside; fills `hit` when it does. A ray starting inside the collider does not meet it.
bool RayTest(const Collider& c, const RayShape& s, const Vector3& origin, const Vector3& dir,
             float maxDistance, RaycastHit& hit);

}  // namespace ft
