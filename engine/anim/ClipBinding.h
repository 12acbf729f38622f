#pragma once
// A clip's curves bound to the objects they pose under one root. The objects are found by path once and
// found again only when the clip, the root or a curve's path is another, or when any object anywhere got a
// new parent, was destroyed or renamed. Each curve's last Euler angles and the rotation they make are kept,
// so that a pose held or repeated is not converted again. Poses exactly as AnimationClip::Sample.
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
  };
  const AnimationClip* clip_ = nullptr;
  const Transform* root_ = nullptr;
  uint64_t hierarchyChanges_ = 0;
  std::vector<Curve> curves_;
};

}  // namespace ft
