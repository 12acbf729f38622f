#pragma once
// Bullet shapes and placements of colliders (internal to the physics module).
#include <memory>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace ft {

// A convex Bullet shape of the given size; its user pointer is `owner`.
std::unique_ptr<btConvexShape> MakeShape(const ColliderDims& dims, Collider* owner);
// Smallest half size of a shape: how far it may move in one step before it could pass through something.
float MinExtent(const ColliderDims& dims);

// World pose of a collider's centre.
Pose WorldPose(const Collider& c);
// Pose of a collider's centre in the frame of `body`, the transform of its object or of an ancestor.
// Built from the local transforms in between, so it stays bit-identical while they do.
Pose LocalPoseIn(const Collider& c, const Transform& body);
Pose Compose(const Pose& outer, const Pose& inner);

// Materials of a contact between two colliders (either may be unknown): the means of theirs.
float CombinedBounciness(const Collider* a, const Collider* b);
float CombinedFriction(const Collider* a, const Collider* b);
float CombinedRollingFriction(const Collider* a, const Collider* b);

// The collider behind a contact or hit on a collision object (childIndex: child of a compound, or -1).
Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape, int childIndex);

}  // namespace ft
