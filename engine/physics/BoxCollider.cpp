/*
 * Halves the scaled edge lengths, with abs keeping mirrored scales from going negative.
 */
#include "engine/physics/BoxCollider.h"

namespace ft {

ColliderDims BoxCollider::dims() const {
  ColliderDims d;
  d.kind = ColliderDims::Kind::Box;
  d.halfExtents = 0.5f * glm::abs(size * transform().lossyScale());
  return d;
}

}  // namespace ft
