/*
 * Finds where a ray first enters one sphere or oriented box. RayShapeOf reads the collider's size,
 * world centre and rotation once, so the caller can keep the result and test many rays against it
 * until the collider changes. RayTest picks the routine by the shape's kind, then applies the
 * range limit and fills the hit. Both routines need a unit direction, since the t they return is
 * used as the distance.
 */
#include "engine/physics/RayTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Rigidbody.h"

namespace ft {

namespace {

bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t, Vector3& normal) {
  const Vector3 m = o - c;
  // With d of unit length the hit solves t * t + 2 * b * t + cc = 0, and the smaller root is the
  // entry. From (0, 0, -3) along +z to a unit sphere at the origin, b = -3, cc = 8, disc = 1 and t
  // = 2.
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (!(cc > 0.0f)) return false;  // starts inside (or NaN)
  if (b > 0.0f) return false;      // points away
  const float disc = b * b - cc;
  if (!(disc >= 0.0f)) return false;
  t = -b - std::sqrt(disc);
  normal = (o + t * d - c) / r;
  return true;
}

// Slab test in the box's own axes.
bool RayBox(const Vector3& c, const Quaternion& rot, const Vector3& h, const Vector3& o, const Vector3& d,
            float& t, Vector3& normal) {
  const Quaternion inv = glm::inverse(rot);
  const Vector3 lo = inv * (o - c);
  const Vector3 ld = inv * d;
  if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) return false;  // starts inside
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, and one lying in a face would
    // divide 0 by 0.
    if (ld[i] == 0.0f) {
      if (std::abs(lo[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i];
    float t2 = (h[i] - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
    }
    tFar = std::min(tFar, t2);
    // Entering one slab after leaving another means the ray passes beside the box.
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0.0f) return false;
  Vector3 n(0.0f);
  n[axis] = ld[axis] > 0.0f ? -1.0f : 1.0f;
  t = tNear;
  normal = rot * n;
  return true;
}

}  // namespace

RayShape RayShapeOf(const Collider& c) {
  RayShape s;
  s.dims = c.dims();
  s.center = c.worldCenter();
  s.rotation = c.transform().rotation();
  // A box reaches as far as its corners: half extents (1, 2, 2) give 3.
  s.reach = s.dims.kind == ColliderDims::Kind::Sphere ? s.dims.radius : glm::length(s.dims.halfExtents);
  return s;
}

bool RayTest(const Collider& c, const RayShape& s, const Vector3& origin, const Vector3& dir,
             float maxDistance, RaycastHit& hit) {
  float t = 0.0f;
  Vector3 normal(0.0f);
  const bool met = s.dims.kind == ColliderDims::Kind::Sphere
                       ? RaySphere(s.center, s.dims.radius, origin, dir, t, normal)
                       : RayBox(s.center, s.rotation, s.dims.halfExtents, origin, dir, t, normal);
  if (!met || !(t >= 0.0f && t <= maxDistance)) return false;  // NaN never hits
  hit.collider = const_cast<Collider*>(&c);
  hit.point = origin + t * dir;
  hit.normal = normal;
  hit.distance = t;
  Rigidbody* body = c.attachedRigidbody();
  hit.transform = body ? &body->transform() : &c.transform();
  return true;
}

}  // namespace ft
