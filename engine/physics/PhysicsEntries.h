#pragma once
// What the physics world keeps per registered rigid body and collider (internal to the module).
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace ft {

// Broadphase groups. Static things never pair with each other; triggers pair with nothing in the
// solver's broadphase (their overlaps are found by queries after the step).
enum PhysicsGroup : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 8,
  kGroupNone = 16,
};

// Kinds of collision objects, kept in btCollisionObject::getUserIndex().
enum PhysicsObjectKind : int { kObjectStatic = 1, kObjectTrigger = 2, kObjectBody = 3 };

struct RigidbodyAccess {
  static Rigidbody::Pending& pending(Rigidbody& rb) { return rb.pending_; }
  static void SetBody(Rigidbody& rb, btRigidBody* body) { rb.body_ = body; }
};

struct BodyEntry;

// What a trigger's last overlap query found against each object it tested, and the layout and poses it
// found it under: an object met again with the layout and both poses unchanged gives the same contacts,
// so its pairs are taken from here instead of being worked out again (see FindTriggerOverlaps).
struct OverlapMemo {
  struct Met {
    const btCollisionObject* other = nullptr;
    btTransform otherPose;
    std::vector<TriggerTracker::Pair> pairs;  // in the order found
  };
  // A mover (a body, or a trigger carried by one) whose box met the trigger's box, and its pose.
  struct Seen {
    const btCollisionObject* object = nullptr;
    btTransform pose;
  };
  bool valid = false;
  uint64_t layout = 0;      // PhysicsWorld's count of changes to the objects and shapes in the world
  uint64_t stillMoves = 0;  // and its count of moves of the objects no body carries
  btTransform pose;         // the trigger's own
  bool boxKnown = false;
  btVector3 boxMin, boxMax;  // the trigger's box at `pose`
  std::vector<Met> met;
  std::vector<Seen> movers;  // in the order of the movers' list
};

// What a collider's size and world pose come from: its transform's count of world changes (which covers
// every transform above it, a body's included), its centre and its size fields. While these hold, what was
// worked out from them is still exact.
struct ColliderStamp {
  bool valid = false;
  uint64_t worldChanges = 0;
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  // Whether the collider still stands as stamped; when not, stamps it as it stands now.
  bool Holds(const Collider& c) {
    const uint64_t changes = c.transform().worldChanges();
    const Vector3 now = c.center, nowSize = c.ownSize();
    // Compared bit for bit: a value that reads equal but is not (a zero's sign) may still give other poses.
    if (valid && worldChanges == changes && SameBits(center, now) && SameBits(size, nowSize)) return true;
    *this = {true, changes, now, nowSize};
    return false;
  }
  static bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
  }
};

// What a collider's size and poses were worked out from at the last step: its stamp and the body it
// belonged to. While both hold, the results below are still exact.
struct ColliderInputs {
  ColliderStamp stamp;
  const BodyEntry* owner = nullptr;
  ColliderDims dims;
  Pose local;  // in the owner's frame (owner set)
  Pose world;  // the collider's own world pose (no owner)
};

struct ColliderEntry {
  enum class Role {
    None,     // inactive or disabled
    Static,   // own static collision object
    Trigger,  // own collision object without response; follows its body when it has one
    Part,     // one child shape of its body's collision shape
  };
  Collider* collider = nullptr;
  Role role = Role::None;
  BodyEntry* owner = nullptr;  // Part, or Trigger on a body
  ColliderDims dims;
  Pose local;                                 // pose in the owner's frame
  Pose world;                                 // pose of the own object (Static, Trigger)
  std::unique_ptr<btConvexShape> shape;       // own object's shape
  std::unique_ptr<btCollisionObject> object;  // Static, Trigger
  OverlapMemo overlaps;                       // Trigger
  ColliderInputs inputs;
  bool settled = false;  // the last step found its role, body, size and local pose as the one before
  // The entry of the collider's attached rigid body (null: none, or one not in the world), as found
  // under the hierarchy and the set of bodies counted here; found again when either count moves.
  BodyEntry* attached = nullptr;
  uint64_t attachedHierarchy = 0;
  uint64_t attachedBodies = 0;
  bool attachedKnown = false;
  // What rays test it against, worked out from its transform as it stands when a ray is cast (which may
  // have moved since the step) and kept while its stamp holds.
  ColliderStamp rayStamp;
  RayShape rayShape;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> holder;           // compound or empty shape, when one is in use
  std::vector<std::unique_ptr<btConvexShape>> parts;  // shapes of its solid colliders
  std::vector<Pose> partPoses;                        // their poses in the body's frame
  std::vector<ColliderDims> partDims;
  std::vector<ColliderEntry*> partEntries;  // the collider of each part (null once removed)
  // Kinematic bodies: each part's world pose at the start of the current step. A part may move within
  // the body (a limb turning), so this is not always the body's start pose times the part's.
  std::vector<btTransform> partStarts;   // empty: every part starts at the body's start pose
  bool partsMoved = false;               // some part's start differs from its end this step
  std::vector<ColliderEntry*> solid;     // its solid colliders (rebuilt each step)
  std::vector<ColliderEntry*> triggers;  // its trigger colliders (rebuilt each step)
  bool inWorld = false;
  bool shapeDirty = true;
  bool kinematic = false;
  float syncedMass = -1.0f, syncedAngularDrag = -1.0f, syncedStep = -1.0f;
  bool syncedFreeze = false;
  bool placed = false;     // the body has taken its pose from the transform at least once
  Pose lastSeen;           // the transform's pose as last written or read
  btTransform start;       // pose at the start of the current step
  float minExtent = 0.0f;  // smallest half size of its shapes
};

}  // namespace ft
