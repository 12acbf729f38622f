#pragma once
// Scene-wide physics queries and settings; they act on the running engine's active scene.
#include <string_view>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"

namespace ft {

struct Physics {
  static Vector3 gravity();  // (0, -9.81, 0) unless set; shared by every scene
  static void SetGravity(const Vector3& g);

  // Every collider met along origin + t * direction (direction normalised here), 0 <= t <= maxDistance,
  // trigger volumes included unless asked otherwise; nearest first, each collider at most once. A
  // collider that contains the origin is not reported.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, bool includeTriggers = true);
  // RaycastAll's hits on the colliders of objects named `objectName` only, in the same order; the
  // other colliders are not tested at all, so a ray looking for one named thing costs little.
  static std::vector<RaycastHit> RaycastAllNamed(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::string_view objectName,
                                                 bool includeTriggers = true);
  // The nearest such hit; false (and `hit` untouched) when there is none.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      bool includeTriggers = true);
};

}  // namespace ft
