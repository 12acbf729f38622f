#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/physics/BodySync.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/ContactQueries.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {

// Every new or refreshed contact point takes the mean bounciness, friction and rolling friction of its
// two colliders.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
  const Collider* a = ColliderOf(w0->getCollisionObject(), w0->getCollisionShape(), i0);
  const Collider* b = ColliderOf(w1->getCollisionObject(), w1->getCollisionShape(), i1);
  cp.m_combinedRestitution = CombinedBounciness(a, b);
  cp.m_combinedFriction = CombinedFriction(a, b);
  cp.m_combinedRollingFriction = CombinedRollingFriction(a, b);
  return true;
}

// Small pools: a scene holds a few dozen colliders (Bullet allocates beyond the pools when needed).
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfig() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

struct PhysicsWorld::Impl {
  std::unique_ptr<btDefaultCollisionConfiguration> config = MakeConfig();
  std::unique_ptr<btCollisionDispatcher> dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver =
      std::make_unique<btSequentialImpulseConstraintSolver>();
  std::unique_ptr<btDiscreteDynamicsWorld> world = std::make_unique<btDiscreteDynamicsWorld>(
      dispatcher.get(), broadphase.get(), solver.get(), config.get());

  std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
  uint64_t bodyChanges =
      0;  // counts every body added or removed (what a collider's attached body depends on)
  std::vector<ConstantForce*> forces;
  TriggerTracker triggers;
  std::vector<std::pair<const ColliderEntry*, btTransform>> partEnds;  // scratch for SyncBodies
  // Scratch for FinishStep, kept from step to step.
  std::vector<TriggerTracker::Pair> touching;
  std::vector<const BodyEntry*> moving;
  std::vector<BroadphaseBox> movers;
  std::vector<BroadphaseBox> triggerBoxes;
  // Counts every change to which collision objects are in the world and what their shapes are (what
  // the triggers' remembered overlaps depend on besides poses).
  uint64_t layout = 0;
  uint64_t stillMoves = 0;  // counts the moves of the objects of colliders no body carries

  Impl() {
    gContactAddedCallback = &CombineMaterials;
    world->setGravity(btVector3(0, 0, 0));  // gravity is a force the bodies get from Physics::gravity()
    world->setForceUpdateAllAabbs(false);   // static objects update theirs when moved
    world->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
  }

  ~Impl() {
    for (auto& c : colliders) DropObject(*c);
    for (auto& b : bodies) {
      if (b->inWorld) world->removeRigidBody(b->body.get());
      RigidbodyAccess::SetBody(*b->rb, nullptr);
    }
  }

  BodyEntry* BodyFor(const Rigidbody* rb) const {
    auto it = bodyIndex.find(rb);
    return it == bodyIndex.end() ? nullptr : it->second;
  }

  void DropObject(ColliderEntry& e) {
    ++layout;
    if (e.object) world->removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
  }

  void CreateObject(ColliderEntry& e) {
    ++layout;
    const bool trigger = e.role == ColliderEntry::Role::Trigger;
    e.shape = MakeShape(e.dims, e.collider);
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(ToBt(e.world));
    e.object->setUserIndex(trigger ? kObjectTrigger : kObjectStatic);
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |=
        (trigger && e.owner) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    e.object->setCollisionFlags(flags);
    e.object->setActivationState(ISLAND_SLEEPING);  // moved by us only; keeps Bullet from refreshing its box
    if (trigger)
      world->addCollisionObject(e.object.get(), kGroupTrigger, 0);
    else
      world->addCollisionObject(e.object.get(), kGroupStatic, kGroupDynamic);
  }

  void PlaceObject(ColliderEntry& e, const Pose& pose) {
    if (pose == e.world) return;
    if (!e.owner) ++stillMoves;
    e.world = pose;
    e.object->setWorldTransform(ToBt(pose));
    world->updateSingleAabb(e.object.get());
  }

  void ApplyConstantForces() {
    for (ConstantForce* f : forces) {
      if (!f->isActiveAndEnabled()) continue;
      if (auto* rb = f->gameObject()->GetComponent<Rigidbody>()) {
        rb->AddForce(f->force);
        rb->AddRelativeForce(f->relativeForce);
      }
    }
  }

  // A collider's size and poses, worked out again only when something they come from has changed.
  // `fresh` tells whether they were.
  static const ColliderInputs& Inputs(ColliderEntry& e, const BodyEntry* owner, bool& fresh) {
    const Collider& c = *e.collider;
    ColliderInputs& in = e.inputs;
    fresh = false;
    if (in.stamp.Holds(c) && in.owner == owner) return in;
    fresh = true;
    in.owner = owner;
    in.dims = c.dims();
    in.local = owner ? LocalPoseIn(c, owner->rb->transform()) : Pose{};
    in.world = owner ? Pose{} : WorldPose(c);
    return in;
  }

  // The entry of a collider's attached rigid body, looked up again only when a body came or went or a
  // transform changed parent since the last look (the walk up the parents is most of a step's upkeep).
  BodyEntry* AttachedBody(ColliderEntry& e) {
    const uint64_t hierarchy = Transform::hierarchyChanges();
    if (!e.attachedKnown || e.attachedHierarchy != hierarchy || e.attachedBodies != bodyChanges) {
      e.attached = BodyFor(e.collider->attachedRigidbody());
      e.attachedHierarchy = hierarchy;
      e.attachedBodies = bodyChanges;
      e.attachedKnown = true;
    }
    return e.attached;
  }

  // Works out what each collider is now (inactive, static, trigger, part of a body) and keeps the
  // static and trigger objects in step with their transforms.
  void SyncColliders() {
    using Role = ColliderEntry::Role;
    for (auto& b : bodies) {
      b->solid.clear();
      b->triggers.clear();
    }
    for (auto& up : colliders) {
      ColliderEntry& e = *up;
      Collider& c = *e.collider;
      Role role = Role::None;
      BodyEntry* owner = nullptr;
      if (c.isActiveAndEnabled()) {
        if (BodyEntry* b = AttachedBody(e); b && b->rb->gameObject()->activeInHierarchy()) owner = b;
        role = c.isTrigger ? Role::Trigger : (owner ? Role::Part : Role::Static);
      }
      const ColliderInputs* in = nullptr;
      bool fresh = false;
      if (role == Role::None)
        e.inputs.stamp.valid = false;
      else
        in = &Inputs(e, owner, fresh);
      const bool isPart = role == Role::Part;
      const bool ownNow = role == Role::Static || role == Role::Trigger;
      // The same role and body, the inputs as they were, and the last step found nothing changed:
      // it would find the same again.
      if (!(e.settled && !fresh && role == e.role && owner == e.owner)) {
        const ColliderDims dims = in ? in->dims : e.dims;
        const Pose local = owner ? in->local : Pose{};
        const bool wasPart = e.role == Role::Part;
        const bool reshaped = (wasPart || isPart) && (wasPart != isPart || e.owner != owner ||
                                                      !(e.dims == dims) || !(e.local == local));
        if (reshaped) {
          if (wasPart && e.owner) e.owner->shapeDirty = true;
          if (isPart) owner->shapeDirty = true;
        }
        const bool dropped = e.object != nullptr && (!ownNow || role != e.role || !(dims == e.dims) ||
                                                     (e.owner == nullptr) != (owner == nullptr));
        if (dropped) DropObject(e);
        // Settled when nothing differed, compared as above (a value unequal to itself never settles).
        e.settled = !reshaped && !dropped && role == e.role && owner == e.owner && dims == e.dims &&
                    local == e.local && (e.object != nullptr) == ownNow;
        e.role = role;
        e.owner = owner;
        e.dims = dims;
        e.local = local;
      }
      if (isPart) owner->solid.push_back(&e);
      if (!ownNow) continue;
      const Pose& local = e.local;
      const Pose pose = owner ? Compose(BodyPose(*owner->rb), local) : in->world;
      if (!e.object) {
        e.world = pose;
        CreateObject(e);
      } else {
        PlaceObject(e, pose);
      }
      if (owner) owner->triggers.push_back(&e);
    }
  }

  void RemoveBody(BodyEntry& b) {
    ++layout;
    world->removeRigidBody(b.body.get());
  }

  void SyncBodies(float dt) {
    const Vector3 g = Physics::gravity();
    for (auto& up : bodies) {
      BodyEntry& b = *up;
      Rigidbody& rb = *b.rb;
      if (!rb.gameObject()->activeInHierarchy()) {
        if (b.inWorld) RemoveBody(b);
        b.inWorld = false;
        RigidbodyAccess::pending(rb) = {};
        continue;
      }
      // A kinematic body that stays in the world keeps its motion through a rebuilt shape (a limb that
      // turns within it rebuilds it every step): where its parts were left is the step's start.
      const bool stays = b.inWorld && b.kinematic && rb.isKinematic;
      const bool rebuilt = b.shapeDirty;
      if (stays && rebuilt) PartEnds(b, partEnds);
      if (b.shapeDirty || rb.isKinematic != b.kinematic) {
        if (b.inWorld) RemoveBody(b);
        b.inWorld = false;
        if (b.shapeDirty) RebuildShape(b);
        SetKinematic(b, rb.isKinematic);
      }
      SyncProperties(b, dt);
      if (!b.inWorld && !stays)
        b.placed = false;  // coming back: no motion from where it left (a kinematic's speed)
      PlaceFromTransform(b);
      if (b.kinematic && (rebuilt || b.partsMoved)) {
        if (!(stays && rebuilt)) partEnds.clear();
        StartParts(b, partEnds);
      }
      if (!b.inWorld) {
        const bool kin = b.kinematic;
        const int group = b.parts.empty() ? kGroupNone : (kin ? kGroupKinematic : kGroupDynamic);
        const int mask =
            b.parts.empty() ? 0 : (kin ? kGroupDynamic : kGroupDynamic | kGroupStatic | kGroupKinematic);
        ++layout;
        world->addRigidBody(b.body.get(), group, mask);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        b.inWorld = true;
      }
      ApplyPending(b, g, dt);
    }
  }

  void FinishStep(float dt) {
    touching.clear();
    moving.clear();  // kinematic bodies moved by their transforms this step
    for (auto& up : bodies) {
      const BodyEntry& b = *up;
      if (b.inWorld && b.kinematic && !b.parts.empty() &&
          (b.partsMoved || !(b.start == b.body->getWorldTransform())))
        moving.push_back(&b);
    }
    for (auto& up : bodies) {
      BodyEntry& b = *up;
      if (!b.inWorld) continue;
      if (!b.kinematic) {
        ClampFastMotion(*world, b, moving, dt);
        WriteBack(b);
      }
      world->updateSingleAabb(b.body.get());
      const Pose pose = ToPose(b.body->getWorldTransform());
      for (ColliderEntry* t : b.triggers) PlaceObject(*t, Compose(pose, t->local));
    }
    // What a trigger without a body can pair with: the bodies and the triggers they carry.
    movers.clear();
    triggerBoxes.clear();
    auto addBox = [](std::vector<BroadphaseBox>& to, btCollisionObject& o) {
      if (const btBroadphaseProxy* p = o.getBroadphaseHandle())
        to.push_back({&o, p->m_aabbMin, p->m_aabbMax});
    };
    for (auto& b : bodies)
      if (b->inWorld) addBox(movers, *b->body);
    for (auto& c : colliders)
      if (c->role == ColliderEntry::Role::Trigger && c->object) {
        if (c->owner) addBox(movers, *c->object);
        addBox(triggerBoxes, *c->object);
      }
    for (auto& c : colliders)
      if (c->role == ColliderEntry::Role::Trigger && c->object)
        FindTriggerOverlaps(*world, *c, {layout, stillMoves}, movers, touching);
    for (auto& b : bodies)
      if (b->inWorld) SweepForTriggers(*world, *b, triggerBoxes, touching);
    triggers.Update(touching);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  if (dt <= 0.0f) return;
  impl_->ApplyConstantForces();
  impl_->SyncColliders();
  impl_->SyncBodies(dt);
  impl_->world->stepSimulation(dt, 0);  // exactly one step of dt
  impl_->FinishStep(dt);
}

void PhysicsWorld::DispatchTriggerEvents() {
  impl_->triggers.Dispatch();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, bool includeTriggers,
                                                 std::optional<std::string_view> objectName) const {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  const bool finite =
      std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) && std::isfinite(length);
  if (!finite || !(length > 0.0f) || !(maxDistance >= 0.0f)) return hits;
  const Vector3 dir = direction / length;
  for (auto& e : impl_->colliders) {
    const Collider& c = *e->collider;
    // isActiveAndEnabled, read inline: every registered collider is looked at.
    const GameObject* o = c.gameObject();
    if (!o || (objectName && o->name != *objectName)) continue;
    if (!c.enabled || !o->activeInHierarchy() || (c.isTrigger && !includeTriggers)) continue;
    if (!e->rayStamp.Holds(c)) e->rayShape = RayShapeOf(c);
    if (!RayMayMeet(e->rayShape, origin, dir, maxDistance)) continue;
    RaycastHit hit;
    if (RayTest(c, e->rayShape, origin, dir, maxDistance, hit)) hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  assert(rb && !impl_->BodyFor(rb));
  auto b = std::make_unique<BodyEntry>();
  b->rb = rb;
  CreateBody(*b);
  RigidbodyAccess::SetBody(*rb, b->body.get());
  impl_->bodyIndex[rb] = b.get();
  ++impl_->bodyChanges;
  impl_->bodies.push_back(std::move(b));
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  BodyEntry* b = impl_->BodyFor(rb);
  if (!b) return;
  ++impl_->layout;
  if (b->inWorld) impl_->world->removeRigidBody(b->body.get());
  // Its colliders become static (or drop their body) at the next step.
  for (auto& c : impl_->colliders) {
    if (c->inputs.owner == b) c->inputs.stamp.valid = false;
    if (c->owner == b) {
      if (c->role == ColliderEntry::Role::Trigger) impl_->DropObject(*c);
      c->owner = nullptr;
      c->role = ColliderEntry::Role::None;
      c->settled = false;
    }
  }
  RigidbodyAccess::SetBody(*rb, nullptr);
  impl_->bodyIndex.erase(rb);
  ++impl_->bodyChanges;
  std::erase_if(impl_->bodies, [b](auto& p) { return p.get() == b; });
}

void PhysicsWorld::Add(Collider* c) {
  assert(c);
  auto e = std::make_unique<ColliderEntry>();
  e->collider = c;
  impl_->colliders.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider* c) {
  auto it = std::find_if(impl_->colliders.begin(), impl_->colliders.end(),
                         [c](auto& e) { return e->collider == c; });
  if (it == impl_->colliders.end()) return;
  ColliderEntry& e = **it;
  impl_->DropObject(e);  // counts as a change of layout even without an object of its own
  if (e.role == ColliderEntry::Role::Part && e.owner) {
    // The body's shape still holds this collider's part until the next step rebuilds it: unhook it.
    for (auto& part : e.owner->parts)
      if (part->getUserPointer() == c) part->setUserPointer(nullptr);
    e.owner->shapeDirty = true;
  }
  for (auto& b : impl_->bodies) {
    std::replace(b->partEntries.begin(), b->partEntries.end(), &e, static_cast<ColliderEntry*>(nullptr));
    std::erase(b->solid, &e);
    std::erase(b->triggers, &e);
  }
  impl_->triggers.Forget(c);
  impl_->colliders.erase(it);
}

void PhysicsWorld::Add(ConstantForce* f) {
  impl_->forces.push_back(f);
}
void PhysicsWorld::Remove(ConstantForce* f) {
  std::erase(impl_->forces, f);
}

}  // namespace ft
