#pragma once
// Keeps a rigid body's Bullet twin in step with the component and its transform (internal to the module).
#include "engine/physics/PhysicsEntries.h"

namespace ft {

// World pose of a rigid body's object (position and rotation; the scale lives in the shapes).
Pose BodyPose(const Rigidbody& rb);

// Makes the Bullet body, with no shape yet, out of the simulation.
void CreateBody(BodyEntry& b);
// Rebuilds the collision shape from the solid colliders in `b.solid` (the body is out of the world).
void RebuildShape(BodyEntry& b);
void SetKinematic(BodyEntry& b, bool kinematic);
// Mass, inertia, angular damping and rotation freeze from the component's fields.
void SyncProperties(BodyEntry& b, float dt);
// Takes a moved transform as a teleport (a kinematic body follows its transform with the velocity that
// takes it there) and records the pose the step starts from.
void PlaceFromTransform(BodyEntry& b);
// Turns the gathered forces, gravity and drag into this step's velocity change.
void ApplyPending(BodyEntry& b, const Vector3& gravity, float dt);
// Writes the simulated pose to the transform.
void WriteBack(BodyEntry& b);

}  // namespace ft
