/*
 * Registers the body with its scene's physics world and passes motion between scripts and Bullet.
 * Velocities go straight to the Bullet body; while there is none they read as zero and writes are
 * dropped. Forces and torques add up in pending_ instead, one sum per mode, until the world's step
 * takes them up.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/device/Debug.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

namespace {
// A vector with a NaN or an infinity (a script's 0 / 0) would spoil the body for good: it is refused.
bool Accepted(const Rigidbody& rb, const Vector3& v, const char* what) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  Debug::Log("physics",
             std::string("ignored a ") + what + " that is not finite on \"" + rb.gameObject()->name + "\"");
  return false;
}
}  // namespace

void Rigidbody::Awake() {
  // The world creates the Bullet body, keeps ownership of it and sets body_ during this call.
  scene().physics().Add(this);
}
void Rigidbody::OnDestroy() {
  // Clears body_ before the world frees the Bullet body, so the pointer never dangles.
  scene().physics().Remove(this);
}

Vector3 Rigidbody::velocity() const {
  return body_ ? ToVec(body_->getLinearVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (body_ && Accepted(*this, v, "velocity")) body_->setLinearVelocity(ToBt(v));
}
Vector3 Rigidbody::angularVelocity() const {
  return body_ ? ToVec(body_->getAngularVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (body_ && Accepted(*this, w, "angular velocity")) body_->setAngularVelocity(ToBt(w));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Checked before summing: a single NaN would spoil the sum and lose the other forces gathered
  // with it.
  if (!Accepted(*this, force, "force")) return;
  switch (mode) {
    case ForceMode::Force:
      // Calls add up: (0, 5, 0) then (0, -2, 0) leaves (0, 3, 0).
      pending_.force += force;
      break;
    case ForceMode::Impulse:
      pending_.impulse += force;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += force;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // Turned to world axes with the rotation at the time of the call, so turning the body later in
  // the frame does not redirect it.
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Accepted(*this, torque, "torque")) return;
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += torque;
      break;
    case ForceMode::Impulse:
      pending_.torqueImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += torque;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += torque;
      break;
  }
}

}  // namespace ft
