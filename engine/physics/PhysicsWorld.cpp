#include "engine/physics/PhysicsWorld.h"

namespace ft {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchTriggerEvents() {}
}  // namespace ft
