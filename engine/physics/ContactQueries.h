#pragma once
// Queries the physics world runs after Bullet's step (internal to the module): continuous collision for
// fast bodies, and the overlaps and swept crossings that make trigger entries.
#include <vector>

#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/TriggerTracker.h"

namespace ft {

// Speed (m/s along the normal) below which contacts do not bounce.
inline constexpr float kBounceThreshold = 1.0f;

// When `b` moved further than its shapes are thick in this step, sweeps them from the step's start and,
// at the first solid collider in the way, puts the body there and reflects its velocity off the surface
// (by the mean bounciness), so that a fast small ball cannot pass through a thin post. The kinematic
// bodies in `moving` moved during the step (as a whole, or some of their parts within them): each of
// their parts is swept in its own frame, along `b`'s motion relative to it, so that a box swung across
// a ball within one step of `dt` seconds still meets it. On such a hit the body keeps its place against
// the part's end pose and its velocity is reflected relative to the velocity of the surface it met.
void ClampFastMotion(btCollisionWorld& world, BodyEntry& b, const std::vector<const BodyEntry*>& moving,
                     float dt);

// An object's box in the broadphase (as its last update left it: its shapes' box, a little larger).
struct BroadphaseBox {
  btCollisionObject* object = nullptr;
  btVector3 min, max;
};

// What the objects in the world have been through, as counts of changes.
struct OverlapStamps {
  uint64_t layout = 0;      // objects added, removed or reshaped
  uint64_t stillMoves = 0;  // objects that no body carries moved (static colliders, triggers without a body)
};

// Colliders overlapping the trigger `t` now (trigger first in each pair). Pairs of two colliders without
// a rigid body and pairs within one body are left out. While the layout stays the same, an object found
// beside the trigger at the same poses as in the last query gives the pairs it gave then, in the same
// order. `movers` holds the boxes of the bodies and the triggers they carry, the only objects that move
// besides those counted in `stillMoves`: while none of those moved, the trigger did not move, and the
// movers its box meets are the ones it met then at the same poses, it is not queried and gives its last
// pairs. A trigger without a body can pair with movers only: one that meets none of them finds nothing,
// and is not queried; one that meets just one of them is tested against that one alone.
void FindTriggerOverlaps(btCollisionWorld& world, ColliderEntry& t, const OverlapStamps& stamps,
                         const std::vector<BroadphaseBox>& movers, std::vector<TriggerTracker::Pair>& out);

// Trigger pairs crossed by `b`'s colliders on the way from the step's start to its end, so that a thin
// trigger between two steps' positions is not skipped. `triggers` holds the boxes of every trigger in
// the world: a solid collider whose path passes near none of them is not swept.
void SweepForTriggers(btCollisionWorld& world, const BodyEntry& b, const std::vector<BroadphaseBox>& triggers,
                      std::vector<TriggerTracker::Pair>& out);

}  // namespace ft
