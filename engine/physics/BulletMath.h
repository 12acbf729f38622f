#pragma once
// Conversions between the engine's vector types and Bullet's (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include "engine/scene/Transform.h"

namespace ft {

inline btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// A rigid placement: rotation, then translation.
struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

inline btTransform ToBt(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose ToPose(const btTransform& t) {
  return {ToVec(t.getOrigin()), ToQuat(t.getRotation())};
}

}  // namespace ft
