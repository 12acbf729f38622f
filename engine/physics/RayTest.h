#pragma once
// Exact ray tests against one collider (internal to the physics module).
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace ft {

// Whether the ray origin + t * dir (dir of unit length), 0 <= t <= maxDistance, meets the collider from
// outside; fills `hit` when it does. A ray starting inside the collider does not meet it.
bool RayTest(const Collider& c, const Vector3& origin, const Vector3& dir, float maxDistance,
             RaycastHit& hit);

}  // namespace ft
