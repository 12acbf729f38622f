#pragma once
// The rigid-body simulation of one scene (Bullet underneath). The frame loop calls Step then
// DispatchTriggerEvents once per fixed step; the physics components register themselves.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"

namespace ft {

class Collider;
class ConstantForce;
class Rigidbody;

class PhysicsWorld {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One step of `dt` seconds: takes up the scene's changes (objects moved, activated, resized), applies
  // the gathered forces, simulates, writes the bodies' transforms and finds the trigger entries.
  void Step(float dt);
  // Runs OnTriggerEnter for the entries found by the last step.
  void DispatchTriggerEvents();

  // See Physics::RaycastAll and Physics::RaycastAllNamed (objectName set).
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     bool includeTriggers,
                                     std::optional<std::string_view> objectName = std::nullopt) const;

  // Registration, by the components themselves (Awake / OnDestroy).
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(ConstantForce* force);
  void Remove(ConstantForce* force);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ft
