#pragma once
// A box aligned with the object's own axes.
#include "engine/physics/Collider.h"

namespace ft {

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};  // edge lengths, scaled by the object's lossy scale

  ColliderDims dims() const override;
  Vector3 ownSize() const override { return size; }
};

}  // namespace ft
