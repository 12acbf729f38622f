/*
 * Sample checks with Holds whether the stored targets still fit and calls Bind if not, then writes
 * each curve's values to its target. Binding has to come first, because the loop indexes curves_
 * and clip.curves side by side and relies on equal lengths.
 */
#include "engine/anim/ClipBinding.h"

#include <cstring>

namespace ft {

bool ClipBinding::Holds(const AnimationClip& clip, const Transform& root) const {
  return clip_ == &clip && root_ == &root && hierarchyChanges_ == Transform::hierarchyChanges() &&
         curvesStamp_ == clip.curves.stamp();
}

void ClipBinding::Bind(const AnimationClip& clip, Transform& root) {
  clip_ = &clip;
  root_ = &root;
  hierarchyChanges_ = Transform::hierarchyChanges();
  curvesStamp_ = clip.curves.stamp();
  // Kept values belong to the old binding. The Euler and rotation pairs may stay, as they match
  // each other whatever the clip.
  sampled_ = false;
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
  // Compares bits, so 0 and -0 count as different times and are merely sampled again.
  const bool held = sampled_ && std::memcmp(&t, &sampledAt_, sizeof t) == 0;
  for (size_t i = 0; i < curves_.size(); ++i) {
    Curve& c = curves_[i];
    const AnimationCurveSet& set = clip.curves[i];
    // A path that found no object is skipped until the next Bind looks it up again.
    if (!c.target) continue;
    if (!set.position.empty()) {
      if (!held) c.position = ValueAt(set.position, t);
      c.target->SetLocalPosition(c.position);
    }
    if (!set.euler.empty()) {
      if (!held) {
        const Vector3 euler = ValueAt(set.euler, t);
        if (!c.turned || std::memcmp(&euler, &c.euler, sizeof(Vector3)) != 0) {
          c.euler = euler;
          c.rotation = EulerToQuaternion(euler);
          c.turned = true;
        }
      }
      c.target->SetLocalRotation(c.rotation);
    }
    if (!set.scale.empty()) {
      if (!held) c.scale = ValueAt(set.scale, t);
      c.target->SetLocalScale(c.scale);
    }
  }
  sampled_ = true;
  sampledAt_ = t;
}

}  // namespace ft
