/*
 * Enters the component in its scene's physics world on Awake and removes it on OnDestroy.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace ft {

void ConstantForce::Awake() {
  scene().physics().Add(this);
}
void ConstantForce::OnDestroy() {
  scene().physics().Remove(this);
}

}  // namespace ft
