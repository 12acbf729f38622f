#pragma once
// A simulated body: the colliders on its object and on its descendants move with it. Its transform is
// written from the simulation after every physics step; setting the transform's position or rotation
// teleports the body (its velocity is kept). An inactive object's body leaves the simulation (a rigid
// body has no enabled switch of its own). The centre of mass is the object's origin.
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class btRigidBody;

namespace ft {

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  // Linear damping per second: each step the velocity is divided by (1 + drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; pushes dynamic bodies, feels nothing
  bool freezeRotation = false;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);

  // Forces are gathered and act at the next physics step (see ForceMode).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);          // world axes
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // the body's own axes
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);        // world axes

  void Awake() override;
  void OnDestroy() override;

 private:
  friend struct RigidbodyAccess;  // the physics world's view of the internals

  // What the next step applies, by kind.
  struct Pending {
    Vector3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
    Vector3 torque{0.0f}, angularAcceleration{0.0f}, torqueImpulse{0.0f}, angularVelocityChange{0.0f};
  };
  Pending pending_;
  btRigidBody* body_ = nullptr;  // owned by the scene's physics world while registered
};

}  // namespace ft
