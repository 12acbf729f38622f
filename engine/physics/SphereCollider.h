#pragma once
// A sphere; its radius may change at any time and counts from the next physics step (raycasts at once).
#include "engine/physics/Collider.h"

namespace ft {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the object's lossy scale

  ColliderDims dims() const override;
  Vector3 ownSize() const override { return Vector3(radius, 0.0f, 0.0f); }
};

}  // namespace ft
