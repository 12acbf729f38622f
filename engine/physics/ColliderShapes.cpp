/*
 * Turns collider sizes and transforms into Bullet shapes and poses, and leads Bullet's results
 * back to colliders. MakeShape stores the owner in the shape's user pointer and ColliderOf reads
 * it back, so the collider must outlive any query on its shape. The Combined functions average the
 * materials of the two sides of a contact.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>

namespace ft {

namespace {
// Bullet needs a little thickness; thinner boxes (a plane of size 0) get this much.
constexpr float kMinHalfExtent = 0.0005f;
constexpr float kMinRadius = 0.0001f;
// Bullet's default box margin, reduced for small boxes so that their corners stay sharp.
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btConvexShape> MakeShape(const ColliderDims& dims, Collider* owner) {
  std::unique_ptr<btConvexShape> shape;
  if (dims.kind == ColliderDims::Kind::Sphere) {
    shape = std::make_unique<btSphereShape>(std::max(dims.radius, kMinRadius));
  } else {
    const Vector3 h = glm::max(dims.halfExtents, Vector3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at 0.04.
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({h.x, h.y, h.z})));  // keeps the outer size
    shape = std::move(box);
  }
  shape->setUserPointer(owner);
  return shape;
}

float MinExtent(const ColliderDims& dims) {
  if (dims.kind == ColliderDims::Kind::Sphere) return dims.radius;
  return std::min({dims.halfExtents.x, dims.halfExtents.y, dims.halfExtents.z});
}

Pose WorldPose(const Collider& c) {
  return {c.worldCenter(), c.transform().rotation()};
}

Pose LocalPoseIn(const Collider& c, const Transform& body) {
  Vector3 p = c.center;
  Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
  // Each pass carries p and q from one object's axes into its parent's: scale, then rotation, then
  // offset. The loop stops before applying the body's own transform, so a collider on the body's
  // object keeps p = center and the identity rotation.
  for (const Transform* t = &c.transform(); t && t != &body; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  // `p` is in the body object's scaled axes; the body's own frame is unscaled.
  return {body.lossyScale() * p, q};
}

Pose Compose(const Pose& outer, const Pose& inner) {
  return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

float CombinedBounciness(const Collider* a, const Collider* b) {
  auto one = [](const Collider* c) { return c ? std::clamp(c->bounciness, 0.0f, 1.0f) : 0.0f; };
  return 0.5f * (one(a) + one(b));
}

float CombinedFriction(const Collider* a, const Collider* b) {
  // An unknown collider counts as 0.6, the default friction: against one of 0.2 the mean is 0.4.
  // Negative values count as 0.
  auto one = [](const Collider* c) { return c ? std::max(c->friction, 0.0f) : 0.6f; };
  return 0.5f * (one(a) + one(b));
}

float CombinedRollingFriction(const Collider* a, const Collider* b) {
  auto one = [](const Collider* c) { return c ? std::max(c->rollingFriction, 0.0f) : 0.0f; };
  return 0.5f * (one(a) + one(b));
}

Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape, int childIndex) {
  // The given shape's own pointer comes first. Callers that pass a null shape, as the sweeps do,
  // rely on the child index for a compound and on the root shape otherwise.
  if (shape && shape->getUserPointer()) return static_cast<Collider*>(shape->getUserPointer());
  const btCollisionShape* root = object ? object->getCollisionShape() : nullptr;
  if (root && root->isCompound() && childIndex >= 0) {
    auto* compound = static_cast<const btCompoundShape*>(root);
    if (childIndex < compound->getNumChildShapes())
      return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
  }
  if (root && root->getUserPointer()) return static_cast<Collider*>(root->getUserPointer());
  return nullptr;
}

}  // namespace ft
