/*
 * Carries state between a Rigidbody component and its Bullet body, in both directions. Before a
 * step, shape, mass, pose and gathered forces go into Bullet; after it, WriteBack returns the
 * simulated pose. The synced fields and lastSeen in BodyEntry remember what was last exchanged, so
 * unchanged values are skipped. Order matters: SyncProperties has to follow RebuildShape and
 * SetKinematic, which can invalidate the mass, and precede ApplyPending, which divides by it.
 * PartEnds has to read the old parts before RebuildShape replaces them and PlaceFromTransform
 * moves the body.
 */
#include "engine/physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace ft {

namespace {

constexpr float kMinMass = 1e-7f;

// Bullet damps by (1 - d)^dt per step; this d divides the velocity by (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  if (!(drag > 0.0f)) return 0.0f;  // NaN too
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 2 and dt 0.5 the divisor is 2, so d =
  // 1 - 0.5^2 = 0.75, and Bullet's 0.25^0.5 gives the wanted factor 0.5.
  return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

}  // namespace

Pose BodyPose(const Rigidbody& rb) {
  return {rb.transform().position(), rb.transform().rotation()};
}

void CreateBody(BodyEntry& b) {
  b.holder = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.holder.get(), btVector3(0.1f, 0.1f, 0.1f));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kObjectBody);
  // Bullet keeps this raw pointer, so the entry must stay at the same address while the body
  // exists.
  b.body->setUserPointer(&b);
  b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Without this flag Bullet would give the body the world's gravity when it is added, on top of
  // the gravity ApplyPending applies.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setGravity(btVector3(0, 0, 0));
  b.shapeDirty = true;
}

void RebuildShape(BodyEntry& b) {
  std::vector<std::unique_ptr<btConvexShape>> parts;
  std::vector<Pose> poses;
  std::vector<ColliderDims> dims;
  for (const ColliderEntry* e : b.solid) {
    parts.push_back(MakeShape(e->dims, e->collider));
    poses.push_back(e->local);
    dims.push_back(e->dims);
  }
  std::unique_ptr<btCollisionShape> holder;
  btCollisionShape* shape = nullptr;
  if (parts.empty()) {
    holder = std::make_unique<btEmptyShape>();
    shape = holder.get();
  } else if (parts.size() == 1 && poses[0] == Pose{}) {
    shape = parts[0].get();  // one centred collider: its own shape, no compound needed
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) compound->addChildShape(ToBt(poses[i]), parts[i].get());
    shape = compound.get();
    holder = std::move(compound);
  }
  // The body is pointed at the new shape before the assignments below free the old one. Moving the
  // vector keeps the part addresses valid, and a compound doesn't own its children, so parts must
  // live as long as holder.
  b.body->setCollisionShape(shape);
  b.parts = std::move(parts);
  b.partPoses = std::move(poses);
  b.partDims = std::move(dims);
  b.partEntries = b.solid;
  b.holder = std::move(holder);
  b.minExtent = 0.0f;
  for (size_t i = 0; i < b.partDims.size(); ++i)
    b.minExtent = i == 0 ? MinExtent(b.partDims[i]) : std::min(b.minExtent, MinExtent(b.partDims[i]));
  b.shapeDirty = false;
  // No real mass is negative, so this makes SyncProperties recompute the inertia for the new shape
  // even if the mass is unchanged.
  b.syncedMass = -1.0f;
}

void SetKinematic(BodyEntry& b, bool kinematic) {
  int flags = b.body->getCollisionFlags();
  flags = kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                    : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  if (kinematic != b.kinematic) b.syncedMass = -1.0f;
  b.kinematic = kinematic;
}

void SyncProperties(BodyEntry& b, float dt) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  // A kinematic body gets mass 0, which Bullet treats as immovable by forces; any other body gets
  // at least kMinMass, so dividing by it is possible.
  const float mass = b.kinematic ? 0.0f : (rb.mass > kMinMass ? rb.mass : kMinMass);  // NaN: the least
  if (mass != b.syncedMass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
      // An empty shape has no volume to derive inertia from, so a small one proportional to the
      // mass stands in.
      if (b.parts.empty())
        inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
      else
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    b.syncedMass = mass;
  }
  // The damping value depends on the step length too, so a changed dt also requires a new one.
  if (rb.angularDrag != b.syncedAngularDrag || dt != b.syncedStep) {
    body.setDamping(0.0f, DampingFor(rb.angularDrag, dt));  // linear drag is applied as a force
    b.syncedAngularDrag = rb.angularDrag;
    b.syncedStep = dt;
  }
  if (rb.freezeRotation != b.syncedFreeze) {
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    b.syncedFreeze = rb.freezeRotation;
  }
}

void PlaceFromTransform(BodyEntry& b) {
  btRigidBody& body = *b.body;
  const Pose seen = BodyPose(*b.rb);
  const btTransform target = ToBt(seen);
  if (b.kinematic) {
    // Bullet gives a kinematic body the velocity that takes it from its previous pose to this one at the
    // start of the step, so only the pose is set (both poses the first time: no motion yet).
    const btTransform current = body.getWorldTransform();
    b.start = b.placed ? current : target;
    body.setWorldTransform(target);
    if (!b.placed) body.setInterpolationWorldTransform(target);
  } else {
    // Only a transform changed since the last exchange counts as a teleport. Otherwise Bullet's
    // own pose stays, without a lossy round trip through the transform.
    if (!b.placed || !(seen == b.lastSeen)) {
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
    }
    b.start = body.getWorldTransform();
  }
  b.placed = true;
  b.lastSeen = seen;
}

void PartEnds(const BodyEntry& b, std::vector<std::pair<const ColliderEntry*, btTransform>>& out) {
  out.clear();
  const btTransform& at = b.body->getWorldTransform();
  // A part with no collider entry is skipped, since StartParts could not match it.
  for (size_t i = 0; i < b.parts.size(); ++i)
    if (b.partEntries[i]) out.emplace_back(b.partEntries[i], at * ToBt(b.partPoses[i]));
}

void StartParts(BodyEntry& b, const std::vector<std::pair<const ColliderEntry*, btTransform>>& ends) {
  b.partStarts.clear();
  b.partsMoved = false;
  if (ends.empty()) return;
  const btTransform& end = b.body->getWorldTransform();
  for (size_t i = 0; i < b.parts.size(); ++i) {
    const btTransform local = ToBt(b.partPoses[i]);
    // The default assumes the part kept its place within the body; a recorded end pose for the
    // same collider overrides it.
    btTransform start = b.start * local;
    for (const auto& [entry, pose] : ends)
      if (entry == b.partEntries[i]) start = pose;
    b.partsMoved = b.partsMoved || !(start == end * local);
    b.partStarts.push_back(start);
  }
  if (!b.partsMoved) b.partStarts.clear();  // nothing turned within the body: its own start serves
}

void ApplyPending(BodyEntry& b, const Vector3& gravity, float dt) {
  Rigidbody& rb = *b.rb;
  auto& p = RigidbodyAccess::pending(rb);
  btRigidBody& body = *b.body;
  if (!b.kinematic) {
    const float m = b.syncedMass;
    // Impulses are divided by mass and velocity changes are not: with m = 2, an impulse of 6 adds
    // 3.
    const Vector3 v = ToVec(body.getLinearVelocity()) + p.impulse / m + p.velocityChange;
    Vector3 force = p.force + p.acceleration * m + (rb.useGravity ? gravity * m : Vector3(0.0f));
    if (rb.drag > 0.0f) {
      // Bullet adds force * dt / m to the velocity; this extra force then divides the result by
      // (1 + drag * dt), within the same step.
      const Vector3 undamped = v + force * (dt / m);
      const float k = 1.0f / (1.0f + rb.drag * dt);
      // With undamped velocity 10, m = 1, drag 2 and dt 0.5, k is 0.5 and the extra force is -10;
      // over the step that takes off 5, leaving 5.
      force += undamped * (m * (k - 1.0f) / dt);
    }
    body.setLinearVelocity(ToBt(v));
    body.applyCentralForce(ToBt(force));
    if (rb.freezeRotation) {
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setAngularVelocity(body.getAngularVelocity() +
                              ToBt(p.angularVelocityChange + p.angularAcceleration * dt));
      body.applyTorque(ToBt(p.torque));
      body.applyTorqueImpulse(ToBt(p.torqueImpulse));
    }
  }
  // Cleared for kinematic bodies as well, so forces gathered meanwhile don't burst out once the
  // body turns dynamic.
  p = {};
}

void WriteBack(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  const btTransform& t = b.body->getWorldTransform();
  rb.transform().SetPosition(ToVec(t.getOrigin()));
  if (!rb.freezeRotation) rb.transform().SetRotation(ToQuat(t.getRotation()));
  // Read back from the transform rather than copied from Bullet, so that any rounding in the
  // setters doesn't look like a teleport next step.
  b.lastSeen = BodyPose(rb);
}

}  // namespace ft
