#include "engine/physics/ContactQueries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/physics/ColliderShapes.h"

namespace ft {

namespace {

const BodyEntry* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kObjectBody) return static_cast<const BodyEntry*>(o->getUserPointer());
  if (o->getUserIndex() == kObjectTrigger || o->getUserIndex() == kObjectStatic)
    return static_cast<const ColliderEntry*>(o->getUserPointer())->owner;
  return nullptr;
}

bool HasShapes(const btCollisionObject* o) {
  return o->getBroadphaseHandle() && o->getBroadphaseHandle()->m_collisionFilterGroup != kGroupNone;
}

// Whether a trigger of body `own` (null: static) and the object `o` can make a trigger pair.
bool TriggerPairAllowed(const BodyEntry* own, const btCollisionObject* o) {
  if (!HasShapes(o)) return false;
  const BodyEntry* other = BodyOf(o);
  if (!own && !other) return false;  // nothing moves: no events between static colliders
  return own != other;
}

// The tracker takes each pair once however often it is found, so pairs are not searched for here.
void AddPair(std::vector<TriggerTracker::Pair>& out, Collider* a, Collider* b) {
  if (a && b && a != b) out.emplace_back(a, b);
}

// Bit for bit: equal poses give equal contacts.
bool SamePose(const btTransform& a, const btTransform& b) {
  // Compared as bytes: the browser build's standard library has no std::bit_cast.
  auto same = [](const btVector3& u, const btVector3& v) {
    return std::memcmp(u.m_floats, v.m_floats, 3 * sizeof(btScalar)) == 0;
  };
  return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
         same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

// Bullet tests each object the trigger's box meets: needsCollision, then (when it says yes) the contacts
// with that object through addSingleResult. An object already in `before` at the same pose gives its
// remembered pairs and is not tested again; every object met is written to `now`.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const ColliderEntry& self;
  std::vector<TriggerTracker::Pair>& out;
  std::vector<OverlapMemo::Met>* before;  // null: nothing to reuse; an entry reused moves to `now`
  mutable std::vector<OverlapMemo::Met> now;
  mutable bool complete = true;  // every contact reported was for the object being tested
  OverlapCallback(const ColliderEntry& s, std::vector<TriggerTracker::Pair>& o,
                  std::vector<OverlapMemo::Met>* b)
      : self(s), out(o), before(b) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self.object.get() || !TriggerPairAllowed(self.owner, o)) return false;
    if (before)
      for (OverlapMemo::Met& m : *before)
        if (m.other == o && SamePose(m.otherPose, o->getWorldTransform())) {
          for (const auto& [a, b] : m.pairs) AddPair(out, a, b);
          now.push_back(std::move(m));
          m.other = nullptr;  // taken
          return false;
        }
    now.push_back({o, o->getWorldTransform(), {}});
    return true;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.0f) return 0;
    const bool selfFirst = w0->getCollisionObject() == self.object.get();
    const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
    Collider* hit = ColliderOf(other->getCollisionObject(), other->getCollisionShape(), selfFirst ? i1 : i0);
    AddPair(out, self.collider, hit);
    if (now.empty() || now.back().other != other->getCollisionObject()) {
      complete = false;
    } else {
      auto& pairs = now.back().pairs;
      const TriggerTracker::Pair p(self.collider, hit);
      if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
    }
    return 0;
  }
};

// Collects every object a swept shape meets (leaves the closest fraction alone so all are reported).
struct SweepAllCallback : btCollisionWorld::ConvexResultCallback {
  const BodyEntry& body;
  bool sweptIsTrigger;
  Collider* swept;
  std::vector<TriggerTracker::Pair>& out;
  SweepAllCallback(const BodyEntry& b, bool trig, Collider* s, std::vector<TriggerTracker::Pair>& o)
      : body(b), sweptIsTrigger(trig), swept(s), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!TriggerPairAllowed(&body, o)) return false;
    return sweptIsTrigger || o->getUserIndex() == kObjectTrigger;  // a solid shape only looks for triggers
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = ColliderOf(r.m_hitCollisionObject, nullptr, child);
    if (!hit) return 1;
    if (r.m_hitCollisionObject->getUserIndex() == kObjectTrigger)
      AddPair(out, hit, swept);
    else
      AddPair(out, swept, hit);
    return 1;
  }
};

// The first solid surface met by a swept shape, ignoring ones it already touches at the start and ones it
// moves away from.
struct FirstSolidCallback : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self;
  btVector3 motion;
  const std::vector<const BodyEntry*>* skip;  // bodies swept on their own
  // A surface touched at the start is the solver's job, unless the body still moves into it after
  // the step (the solver found no contact: a compound's part only meets a body whose box overlaps
  // its own) or it belongs to a kinematic body pushing into this one faster than the solver's
  // contact can push back.
  bool touchingCounts = false;
  btVector3 velocity{0, 0, 0};  // the body's velocity after the solver
  btVector3 normal{0, 0, 0};
  Collider* hit = nullptr;
  FirstSolidCallback(const btCollisionObject* s, const btVector3& m,
                     const std::vector<const BodyEntry*>* k = nullptr)
      : self(s), motion(m), skip(k) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !HasShapes(o) || o->getUserIndex() == kObjectTrigger) return false;
    return !skip || o->getUserIndex() != kObjectBody ||
           std::find(skip->begin(), skip->end(), BodyOf(o)) == skip->end();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    const btScalar length = motion.length();
    const bool unresolved = r.m_hitNormalLocal.dot(velocity) < -0.01f * velocity.length();
    if (!touchingCounts && !unresolved && r.m_hitFraction * length < 1e-4f)
      return m_closestHitFraction;  // touching already: the solver's job
    if (r.m_hitNormalLocal.dot(motion) >= -0.01f * length) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    m_closestHitFraction = r.m_hitFraction;
    normal = r.m_hitNormalLocal;
    hit = ColliderOf(r.m_hitCollisionObject, nullptr, child);
    return r.m_hitFraction;
  }
};

btTransform Moved(const btTransform& start, const btVector3& origin) {
  return btTransform(start.getBasis(), origin);
}

// The first surface a body's parts meet in one step, and what to do about it.
struct FirstHit {
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};  // world axes, towards the body
  const Collider* mine = nullptr;
  const Collider* theirs = nullptr;
  btVector3 surface{0, 0, 0};  // the velocity of the surface met (a moving kinematic part's)
  btVector3 place{0, 0, 0};    // the body's origin at the end of the step
};

// Sweeps `b`'s parts through the world's solids that stand still during the step.
void SweepStill(btCollisionWorld& world, const BodyEntry& b, const std::vector<const BodyEntry*>& moving,
                FirstHit& first) {
  const btTransform end = b.body->getWorldTransform();
  const btVector3 motion = end.getOrigin() - b.start.getOrigin();
  if (motion.length() <= 0.5f * b.minExtent) return;
  for (size_t i = 0; i < b.parts.size(); ++i) {
    const btTransform local = ToBt(b.partPoses[i]);
    FirstSolidCallback cb(b.body.get(), motion, &moving);
    cb.velocity = b.body->getLinearVelocity();
    world.convexSweepTest(b.parts[i].get(), b.start * local, Moved(b.start, end.getOrigin()) * local, cb);
    if (!cb.hasHit() || cb.m_closestHitFraction >= first.fraction) continue;
    first = {cb.m_closestHitFraction,
             cb.normal.normalized(),
             static_cast<const Collider*>(b.parts[i]->getUserPointer()),
             cb.hit,
             {0, 0, 0},
             {}};
    const float back = std::min(first.fraction, 1e-3f / motion.length());
    first.place = b.start.getOrigin() + motion * (first.fraction - back);
  }
}

// Sweeps `b`'s parts through each part of the kinematic body `k` in that part's own frame: from where
// a part of b stood relative to it at the step's start to where it stands relative to it at the end.
// A part of k moves with k and may also turn within it (a limb swinging), so each is taken on its own.
void SweepRelative(const BodyEntry& b, const BodyEntry& k, float dt, FirstHit& first) {
  const btTransform end = b.body->getWorldTransform();
  const btTransform kEnd = k.body->getWorldTransform();
  for (size_t j = 0; j < k.parts.size(); ++j) {
    const btTransform theirLocal = ToBt(k.partPoses[j]);
    const btTransform theirStart = k.partStarts.empty() ? k.start * theirLocal : k.partStarts[j];
    const btTransform theirEnd = kEnd * theirLocal;
    const btTransform toStart = theirStart.inverse(), toEnd = theirEnd.inverse();
    btVector3 theirLo, theirHi;
    k.parts[j]->getAabb(btTransform::getIdentity(), theirLo, theirHi);
    for (size_t i = 0; i < b.parts.size(); ++i) {
      const btTransform local = ToBt(b.partPoses[i]);
      const btTransform from = toStart * (b.start * local);
      const btTransform to = toEnd * (Moved(b.start, end.getOrigin()) * local);
      const btVector3 motion = to.getOrigin() - from.getOrigin();
      if (motion.length() <= 0.5f * MinExtent(b.partDims[i])) continue;  // the solver sees the contact
      btVector3 lo, hi, toLo, toHi;  // the bounds of the part's path, in k's part's frame
      b.parts[i]->getAabb(from, lo, hi);
      b.parts[i]->getAabb(to, toLo, toHi);
      lo.setMin(toLo);
      hi.setMax(toHi);
      if (!TestAabbAgainstAabb2(lo, hi, theirLo, theirHi)) continue;
      FirstSolidCallback cb(b.body.get(), motion);
      cb.touchingCounts = true;
      btCollisionWorld::objectQuerySingle(b.parts[i].get(), from, to, k.body.get(), k.parts[j].get(),
                                          btTransform::getIdentity(), cb, 0.0f);
      if (!cb.hasHit() || cb.m_closestHitFraction >= first.fraction) continue;
      // Where the part touched k's part, carried on with it to its end pose; the body's origin from
      // there, and the surface's velocity at that point over the step.
      const float back = std::min(cb.m_closestHitFraction, 1e-3f / motion.length());
      const btVector3 at = from.getOrigin() + motion * (cb.m_closestHitFraction - back);
      const btVector3 touching = theirEnd * at;
      first = {cb.m_closestHitFraction,
               (theirEnd.getBasis() * cb.normal).normalized(),
               static_cast<const Collider*>(b.parts[i]->getUserPointer()),
               static_cast<const Collider*>(k.parts[j]->getUserPointer()),
               (touching - theirStart * at) / dt,
               touching - end.getBasis() * local.getOrigin()};
    }
  }
}

}  // namespace

void ClampFastMotion(btCollisionWorld& world, BodyEntry& b, const std::vector<const BodyEntry*>& moving,
                     float dt) {
  if (b.parts.empty()) return;
  FirstHit first;
  SweepStill(world, b, moving, first);
  for (const BodyEntry* k : moving)
    if (k != &b && !k->parts.empty()) SweepRelative(b, *k, dt, first);
  if (first.fraction >= 1.0f) return;

  // Stop at the surface; the rest of this step's motion is lost.
  btRigidBody& body = *b.body;
  body.setWorldTransform(btTransform(body.getWorldTransform().getBasis(), first.place));
  // The bounce is off the surface as it moves (a kinematic part's velocity at the touching point).
  const btVector3& surface = first.surface;
  btVector3 v = body.getLinearVelocity() - surface;
  const btScalar vn = v.dot(first.normal);
  if (vn < 0) {
    float e = CombinedBounciness(first.mine, first.theirs);
    if (-vn < kBounceThreshold) e = 0.0f;
    v -= (1.0f + e) * vn * first.normal;
    body.setLinearVelocity(v + surface);
  }
}

namespace {

// The boxes of `boxes` that the trigger's box `min`-`max` meets, less its own, in their order, with
// their objects' poses.
void BoxesMet(const btCollisionObject& trigger, const btVector3& min, const btVector3& max,
              const std::vector<BroadphaseBox>& boxes, std::vector<OverlapMemo::Seen>& met) {
  met.clear();
  for (const BroadphaseBox& b : boxes)
    if (b.object != &trigger && TestAabbAgainstAabb2(min, max, b.min, b.max))
      met.push_back({b.object, b.object->getWorldTransform()});
}

bool SameSeen(const std::vector<OverlapMemo::Seen>& a, const std::vector<OverlapMemo::Seen>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].object != b[i].object || !SamePose(a[i].pose, b[i].pose)) return false;
  return true;
}

}  // namespace

void FindTriggerOverlaps(btCollisionWorld& world, ColliderEntry& t, const OverlapStamps& stamps,
                         const std::vector<BroadphaseBox>& movers, std::vector<TriggerTracker::Pair>& out) {
  OverlapMemo& memo = t.overlaps;
  const btTransform& pose = t.object->getWorldTransform();
  // The layout and the pose of the last call (whatever it found): while they hold, so does the box.
  const bool samePlace = memo.boxKnown && memo.layout == stamps.layout && SamePose(memo.pose, pose);
  if (!samePlace) {
    t.object->getCollisionShape()->getAabb(pose, memo.boxMin, memo.boxMax);  // as the query takes it
    memo.boxKnown = true;
  }
  thread_local std::vector<OverlapMemo::Seen> met;
  BoxesMet(*t.object, memo.boxMin, memo.boxMax, movers, met);
  const bool reuse = memo.valid && samePlace;
  // Nothing that still stands moved, and each mover the trigger's box meets is the one met last time at
  // the same pose: the same objects meet it as they did then, so the pairs are the last query's. (The
  // query's order could differ, but every one of those pairs touched in the last step already: none
  // can be an entry, whose order is all that the order decides.)
  if (reuse && memo.stillMoves == stamps.stillMoves && SameSeen(memo.movers, met)) {
    for (const OverlapMemo::Met& m : memo.met)
      for (const auto& [a, b] : m.pairs) AddPair(out, a, b);
    return;
  }
  memo.stillMoves = stamps.stillMoves;
  memo.movers.swap(met);
  // Contacts lie inside both boxes: a trigger without a body that meets no mover's box would meet
  // nothing it may pair with, and one that meets one mover's box has its pairs from that one alone (in
  // the order the query over the whole world would find them).
  if (!t.owner && memo.movers.empty()) {
    memo.valid = true;
    memo.layout = stamps.layout;
    memo.pose = pose;
    memo.met.clear();
    return;
  }
  OverlapCallback cb(t, out, reuse ? &memo.met : nullptr);
  if (!t.owner && memo.movers.size() == 1) {
    btCollisionObject* only = const_cast<btCollisionObject*>(memo.movers.front().object);
    if (cb.needsCollision(only->getBroadphaseHandle())) world.contactPairTest(t.object.get(), only, cb);
  } else {
    world.contactTest(t.object.get(), cb);
  }
  memo.valid = cb.complete;
  memo.layout = stamps.layout;
  memo.pose = pose;
  memo.met = std::move(cb.now);
}

void SweepForTriggers(btCollisionWorld& world, const BodyEntry& b, const std::vector<BroadphaseBox>& triggers,
                      std::vector<TriggerTracker::Pair>& out) {
  const btTransform end = b.body->getWorldTransform();
  const btVector3 motion = end.getOrigin() - b.start.getOrigin();
  const btScalar distance = motion.length();
  if (distance <= 0) return;
  // A cast reports shapes that come within a millimetre of each other: well within this of their boxes.
  constexpr btScalar kCastReach = 0.05f;
  auto sweep = [&](btConvexShape* shape, const Pose& local, bool isTrigger, float extent) {
    if (distance <= 0.5f * extent) return;  // the overlap test at the end cannot miss anything
    const btTransform l = ToBt(local);
    const btTransform from = b.start * l, to = Moved(b.start, end.getOrigin()) * l;
    if (!isTrigger) {
      // A solid shape looks for triggers only: none near its path (its boxes at both ends and all
      // between them), nothing to find.
      btVector3 lo, hi, toLo, toHi;
      shape->getAabb(from, lo, hi);
      shape->getAabb(to, toLo, toHi);
      lo.setMin(toLo);
      hi.setMax(toHi);
      lo -= btVector3(kCastReach, kCastReach, kCastReach);
      hi += btVector3(kCastReach, kCastReach, kCastReach);
      if (std::none_of(triggers.begin(), triggers.end(),
                       [&](const BroadphaseBox& t) { return TestAabbAgainstAabb2(lo, hi, t.min, t.max); }))
        return;
    }
    SweepAllCallback cb(b, isTrigger, static_cast<Collider*>(shape->getUserPointer()), out);
    world.convexSweepTest(shape, from, to, cb);
  };
  for (size_t i = 0; i < b.parts.size(); ++i)
    sweep(b.parts[i].get(), b.partPoses[i], false, MinExtent(b.partDims[i]));
  for (const ColliderEntry* t : b.triggers) sweep(t->shape.get(), t->local, true, MinExtent(t->dims));
}

}  // namespace ft
