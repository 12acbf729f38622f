#pragma once
// Position, rotation and scale of a game object, local to its parent. World axes: x right,
// y up, z forward (the goal lies towards +z from the pitch). Euler angles are degrees,
// applied z about the z axis, then x about the x axis, then y about the y axis.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ft {

class GameObject;

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

enum class Space { Self, World };

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of EulerToQuaternion).
Vector3 QuaternionToEuler(const Quaternion& q);

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject* gameObject() const { return owner_; }

  // Local values, relative to the parent. Every change goes through a setter, so that the world values
  // cached below this transform are recomputed when next read.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& world);
  const Quaternion& rotation() const { return World().rotation; }
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
  const Vector3& lossyScale() const { return World().scale; }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  // Turns the object so that its forward axis points at `target` (world), its up towards `worldUp`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  // Moves by `delta`, expressed in the object's own axes (Self) or in world axes.
  void Translate(const Vector3& delta, Space space = Space::Self);
  // Rotates by Euler angles in degrees about the object's own axes (Self) or the world axes.
  void Rotate(const Vector3& degrees, Space space = Space::Self);

  const glm::mat4& localToWorldMatrix() const { return World().matrix; }
  const glm::mat4& worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_.at(i); }
  // Finds a descendant by name; "a/b" walks a path of direct children.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  // Grows whenever what Find answers may change anywhere: a transform given a new parent or destroyed, or
  // an object renamed (on the main thread, as every scene change).
  static uint64_t hierarchyChanges();

  // Grows whenever the world values go stale: a change of this transform, of an ancestor or of the
  // parent. Read with the world values fresh, so an unchanged count means they have not moved since.
  uint64_t worldChanges() const {
    World();
    return worldChanges_;
  }

 private:
  // World values derived from the local ones and the parent's; valid until this transform or an
  // ancestor changes. A stale transform's descendants are all stale too, so marking stops early.
  struct WorldCache {
    glm::mat4 matrix{1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  const WorldCache& World() const {
    if (worldStale_) Recompute();
    return world_;
  }
  void Recompute() const;
  // Marks this transform's world values and those of its descendants stale.
  void Invalidate();
  // A change of parent: the world values and the active state in the hierarchy of the subtree.
  void HierarchyChanged();
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable WorldCache world_;
  mutable glm::mat4 inverse_{1.0f};
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  uint64_t worldChanges_ = 0;
  static inline uint64_t parentChanges_ = 0;
};

}  // namespace ft
