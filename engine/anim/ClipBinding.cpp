#include "engine/anim/ClipBinding.h"

#include <cstring>

namespace ft {

bool ClipBinding::Holds(const AnimationClip& clip, const Transform& root) const {
  if (clip_ != &clip || root_ != &root || hierarchyChanges_ != Transform::hierarchyChanges() ||
      curves_.size() != clip.curves.size())
    return false;
  for (size_t i = 0; i < curves_.size(); ++i)
    if (curves_[i].path != clip.curves[i].path) return false;
  return true;
}

void ClipBinding::Bind(const AnimationClip& clip, Transform& root) {
  clip_ = &clip;
  root_ = &root;
  hierarchyChanges_ = Transform::hierarchyChanges();
  curves_.resize(clip.curves.size());
  for (size_t i = 0; i < curves_.size(); ++i) {
    Curve& c = curves_[i];
    c.path = clip.curves[i].path;
    c.target = c.path.empty() ? &root : root.Find(c.path);
  }
}

void ClipBinding::Sample(const AnimationClip& clip, Transform& root, float t) {
  if (!Holds(clip, root)) Bind(clip, root);
  t = clip.Clamped(t);
  for (size_t i = 0; i < curves_.size(); ++i) {
    Curve& c = curves_[i];
    const AnimationCurveSet& set = clip.curves[i];
    if (!c.target) continue;
    if (!set.position.empty()) c.target->SetLocalPosition(ValueAt(set.position, t));
    if (!set.euler.empty()) {
      const Vector3 euler = ValueAt(set.euler, t);
      if (!c.turned || std::memcmp(&euler, &c.euler, sizeof(Vector3)) != 0) {
        c.euler = euler;
        c.rotation = EulerToQuaternion(euler);
        c.turned = true;
      }
      c.target->SetLocalRotation(c.rotation);
    }
    if (!set.scale.empty()) c.target->SetLocalScale(ValueAt(set.scale, t));
  }
}

}  // namespace ft
