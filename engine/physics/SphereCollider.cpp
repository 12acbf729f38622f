/*
 * Gives the sphere an unsigned world radius: radius -0.5 under scale (1, -3, 2) yields 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace ft {

ColliderDims SphereCollider::dims() const {
  const Vector3 s = glm::abs(transform().lossyScale());
  ColliderDims d;
  d.kind = ColliderDims::Kind::Sphere;
  d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  return d;
}

}  // namespace ft
