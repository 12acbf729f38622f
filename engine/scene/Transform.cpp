#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace ft {

namespace {
// A value written again unchanged (an animation holding a pose) leaves the world values valid. Compared
// bit for bit: a zero's sign or a NaN's bits may still make other world values.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negatives that round to 360 read as 0.
  if (std::fabs(r - 360.0f) < 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Quaternion EulerToQuaternion(const Vector3& d) {
  const Vector3 r = glm::radians(d);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
  // M = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx); column 2 is (sy cx, -sx, cy cx).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // cos x from row 1 rather than from sx: asin loses the small angles that remain close to +-90 degrees.
  const float cx = std::hypot(m[0][1], m[1][1]);
  const float x = std::atan2(sx, cx);
  float y, z;
  if (cx > 1e-5f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw into y.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return Vector3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Transform::~Transform() {
  ++parentChanges_;
  Detach();
  for (Transform* c : children_) {
    c->parent_ = nullptr;
    c->HierarchyChanged();
  }
}

void Transform::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::Invalidate() {
  inverseStale_ = true;
  ++worldChanges_;
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* c : children_) c->Invalidate();
}

void Transform::HierarchyChanged() {
  ++parentChanges_;
  Invalidate();
  owner_->InvalidateActiveInHierarchy();
}

void Transform::Recompute() const {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    const WorldCache& p = parent_->World();
    world_ = {p.matrix * local, p.rotation * localRotation_, p.scale * localScale_};
  } else {
    world_ = {local, localRotation_, localScale_};
  }
  worldStale_ = false;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  const glm::mat4& m = localToWorldMatrix();
  if (inverseStale_) {
    inverse_ = glm::inverse(m);
    inverseStale_ = false;
  }
  return inverse_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (SameBits(localPosition_, p)) return;
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (SameBits(localRotation_, q)) return;
  localRotation_ = q;
  Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (SameBits(localScale_, s)) return;
  localScale_ = s;
  Invalidate();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 f = target - position();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  Vector3 r = glm::cross(worldUp, f);
  if (glm::length(r) < 1e-6f) {
    // Looking along worldUp: keep the current right axis (pitch without turning), or any axis square to f.
    r = right() - glm::dot(right(), f) * f;
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  SetRotation(glm::normalize(glm::quat_cast(glm::mat3(r, u, f))));
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& degrees, Space space) {
  const Quaternion q = EulerToQuaternion(degrees);
  if (space == Space::Self) {
    SetLocalRotation(glm::normalize(localRotation_ * q));
  } else {
    SetRotation(glm::normalize(q * rotation()));
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  assert(!(parent && parent->IsChildOf(this)) && "a transform cannot become a child of its own descendant");
  if (parent && parent->IsChildOf(this)) return;
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  HierarchyChanged();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale kept axis by axis (exact for a uniformly scaled parent); a zero parent scale keeps the
    // local one.
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    Vector3 scale = localScale_;
    for (int i = 0; i < 3; ++i)
      if (ps[i] != 0.0f) scale[i] = ws[i] / ps[i];
    SetLocalScale(scale);
  }
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  if (slash == std::string_view::npos) {
    // A plain name also matches deeper descendants.
    for (Transform* c : children_)
      if (Transform* t = c->Find(path)) return t;
  }
  return nullptr;
}

uint64_t Transform::hierarchyChanges() {
  return parentChanges_ + ObjectName::changes();
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace ft
