#pragma once
// Keeps a rigid body's Bullet twin in step with the component and its transform (internal to the module).
#include <utility>
#include <vector>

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
// The world poses of a kinematic body's parts where the last step left them, by collider (taken before
// its shape is rebuilt for this step).
void PartEnds(const BodyEntry& b, std::vector<std::pair<const ColliderEntry*, btTransform>>& out);
// After PlaceFromTransform of a kinematic body whose shape was rebuilt: each part's world pose at the
// step's start, from `ends` (a part new to the body starts where the body puts it), and whether any
// part moves during the step. Unless one does, `partStarts` is left empty, as it is with `ends` empty:
// every part then starts at the body's start pose.
void StartParts(BodyEntry& b, const std::vector<std::pair<const ColliderEntry*, btTransform>>& ends);
// Turns the gathered forces, gravity and drag into this step's velocity change.
void ApplyPending(BodyEntry& b, const Vector3& gravity, float dt);
// Writes the simulated pose to the transform.
void WriteBack(BodyEntry& b);

}  // namespace ft
