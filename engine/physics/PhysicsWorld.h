#pragma once
// The physics world of one scene. (Interim interface: the Bullet-backed world replaces this file.)
namespace ft {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step of `dt` seconds.
  void Step(float dt);
  // Delivers the trigger-enter events found by the last step.
  void DispatchTriggerEvents();
};

}  // namespace ft
