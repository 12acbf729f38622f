/*
 * Enters each collider in its scene's physics world on Awake, takes it out again on OnDestroy, and
 * finds the body that carries it by climbing the transform parents.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

void Collider::Awake() {
  scene().physics().Add(this);
}
void Collider::OnDestroy() {
  scene().physics().Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

}  // namespace ft
