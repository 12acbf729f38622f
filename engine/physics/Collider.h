#pragma once
// Base of the collision shapes. A collider on an object without a rigid body (on it or on an ancestor)
// is static and stays where its transform puts it; a trigger reports overlaps and never pushes anything.
// When a collider starts to overlap a trigger, after that physics step every component of both objects
// (and of a rigid body's object holding either collider on a child) gets OnTriggerEnter(other), enabled
// or not. At least one of the two must belong to a rigid body: static colliders raise nothing between
// themselves.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ft {

class Rigidbody;

// The size of a collider as the simulation sees it, after the object's scale.
struct ColliderDims {
  enum class Kind { Sphere, Box };
  Kind kind = Kind::Sphere;
  float radius = 0.0f;        // Sphere
  Vector3 halfExtents{0.0f};  // Box
  bool operator==(const ColliderDims&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  float bounciness = 0.0f;  // restitution, 0..1; two colliders use the mean of theirs
  float friction = 0.6f;    // likewise the mean
  // Resistance to rolling (a ball on grass slows and stops); likewise the mean. 0: rolls for ever.
  float rollingFriction = 0.0f;
  Vector3 center{0.0f};  // in the object's own axes

  // The rigid body on this object or its nearest ancestor that has one; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderDims dims() const = 0;
  // The unscaled size fields dims() reads besides the object's scale (a box's size, a sphere's radius).
  virtual Vector3 ownSize() const = 0;
  // World position of `center`.
  Vector3 worldCenter() const { return transform().TransformPoint(center); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ft
