#pragma once
// A clip's curves bound to the objects they pose under one root. The objects are found by path once and
// found again only when the clip or the root is another, the clip's curves were edited (their edit stamp),
// or any object anywhere got a new parent, was destroyed or renamed. Each curve's last values are kept with
// the time they were sampled at, so that a pose held is not worked out again (only set again), and its last
// Euler angles with the rotation they make, so that a pose repeated is not converted again. Poses exactly
// as AnimationClip::Sample.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace ft {

class ClipBinding {
 public:
  void Sample(const AnimationClip& clip, Transform& root, float t);

 private:
  bool Holds(const AnimationClip& clip, const Transform& root) const;
  void Bind(const AnimationClip& clip, Transform& root);

  struct Curve {
    std::string path;
    Transform* target = nullptr;
    bool turned = false;  // euler and rotation hold a pair
    Vector3 euler{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 position{0.0f}, scale{1.0f};  // as sampled at sampledAt_
  };
  const AnimationClip* clip_ = nullptr;
  const Transform* root_ = nullptr;
  uint64_t hierarchyChanges_ = 0;
  uint64_t curvesStamp_ = 0;
  bool sampled_ = false;  // the curves' values at sampledAt_ (a clamped time) are kept
  float sampledAt_ = 0.0f;
  std::vector<Curve> curves_;
};

}  // namespace ft
