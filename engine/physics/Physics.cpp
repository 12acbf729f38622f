/*
 * Forwards ray queries to the physics world of the current engine's scene, so they need a running
 * engine. Gravity is kept here instead, in one value for the whole process, and can be read or set
 * without an engine.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace ft {

namespace {
Vector3& Gravity() {
  // Built on the first call, so code that runs during static initialisation can already use it.
  // SetGravity writes through the returned reference.
  static Vector3 g(0.0f, -9.81f, 0.0f);
  return g;
}
}  // namespace

Vector3 Physics::gravity() {
  return Gravity();
}
void Physics::SetGravity(const Vector3& g) {
  Gravity() = g;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, bool includeTriggers) {
  return Engine::Current().scene().physics().RaycastAll(origin, direction, maxDistance, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAllNamed(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::string_view objectName,
                                                 bool includeTriggers) {
  return Engine::Current().scene().physics().RaycastAll(origin, direction, maxDistance, includeTriggers,
                                                        objectName);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      bool includeTriggers) {
  auto hits = RaycastAll(origin, direction, maxDistance, includeTriggers);
  if (hits.empty()) return false;
  // The list is sorted nearest first, so its front is the closest hit.
  hit = hits.front();
  return true;
}

}  // namespace ft
