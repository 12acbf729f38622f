#pragma once
// One collider found by a ray.
#include "engine/scene/Transform.h"

namespace ft {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};    // world point where the ray meets the collider's surface
  Vector3 normal{0.0f};   // surface normal there, pointing out of the collider
  float distance = 0.0f;  // from the ray's origin, in metres
  Transform* transform =
      nullptr;  // the rigid body's transform when the collider has one, else the collider's
};

}  // namespace ft
