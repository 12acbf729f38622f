#include "engine/physics/Rigidbody.h"

#include <cassert>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

void Rigidbody::Awake() {
  scene().physics().Add(this);
}
void Rigidbody::OnDestroy() {
  scene().physics().Remove(this);
}

Vector3 Rigidbody::velocity() const {
  return body_ ? ToVec(body_->getLinearVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (body_) body_->setLinearVelocity(ToBt(v));
}
Vector3 Rigidbody::angularVelocity() const {
  return body_ ? ToVec(body_->getAngularVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (body_) body_->setAngularVelocity(ToBt(w));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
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
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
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
