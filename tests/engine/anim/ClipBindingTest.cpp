// An animator keeps the parts its clip poses between frames: it finds them again whenever a part may have
// changed (a new parent, a part destroyed, a rename anywhere, the clip's paths), and poses exactly the
// part a search by path finds now.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBinding.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

const Vector3 kPose(1, 2, 3);
const Vector3 kTurn(10, 20, 30);

// A keeper whose looping clip holds the part at path "arm" in one pose; the parts are named by role (their
// names change in the cases below).
struct PosedParts {
  PosedParts() {
    root = h.scene().CreateObject("keeper");
    parts = {{"before", Child("before", root)},
             {"arm", Child("arm", root)},
             {"after", Child("after", root)},
             {"leg", Child("leg", root)},
             {"spare", Child("arm", nullptr)}};
    parts.push_back({"deep", Child("deep", part("after"))});
    clip = std::make_shared<AnimationClip>();
    clip->name = "hold";
    clip->length = 1.0f;
    clip->loop = true;
    clip->curves.push_back({"arm", {{0.0f, kPose}}, {{0.0f, kTurn}}, {}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states = {{"Hold", clip}};
    root->AddComponent<Animator>()->controller = ctl;
    h.Frames(2);
  }
  GameObject* Child(const std::string& name, GameObject* parent) {
    return h.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  GameObject* part(const std::string& role) {
    for (auto& [r, o] : parts)
      if (r == role) return o;
    return nullptr;
  }
  // The roles of the parts the next frame poses.
  std::vector<std::string> Posed() {
    for (auto& [role, o] : parts)
      if (o) o->transform().SetLocalPosition(Vector3(0.0f));
    h.Frames(1);
    std::vector<std::string> out;
    for (auto& [role, o] : parts)
      if (o && o->transform().localPosition() == kPose) {
        out.push_back(role);
        EXPECT_EQ(o->transform().localRotation(), EulerToQuaternion(kTurn)) << role;
      }
    return out;
  }
  Harness h;
  GameObject* root = nullptr;
  std::vector<std::pair<std::string, GameObject*>> parts;
  std::shared_ptr<AnimationClip> clip;
};

TEST(PosedPart, IsFoundAgainAfterEveryChangeThatCanMoveIt) {
  struct Case {
    const char* change;
    std::function<void(PosedParts&)> apply;
    std::vector<std::string> posed;
  };
  const Case cases[] = {
      {"none", [](PosedParts&) {}, {"arm"}},
      {"renamed away", [](PosedParts& t) { t.part("arm")->name = "old arm"; }, {}},
      {"an earlier part renamed to the path",
       [](PosedParts& t) { t.part("before")->name = "arm"; },
       {"before"}},
      {"a later part renamed to the path",
       [](PosedParts& t) {
         t.part("arm")->name = "old arm";
         t.part("after")->name = "arm";
       },
       {"after"}},
      {"moved out", [](PosedParts& t) { t.part("arm")->transform().SetParent(nullptr); }, {}},
      {"moved out, a deeper part of that name",
       [](PosedParts& t) {
         t.part("arm")->transform().SetParent(nullptr);
         t.part("deep")->name = "arm";
       },
       {"deep"}},
      {"moved deeper, another of its name moved in",
       [](PosedParts& t) {
         t.part("arm")->transform().SetParent(&t.part("before")->transform());
         t.part("spare")->transform().SetParent(&t.root->transform());
       },
       {"spare"}},
      {"destroyed",
       [](PosedParts& t) {
         t.h.scene().Destroy(t.part("arm"));
         t.h.Frames(1);
         t.parts[1].second = nullptr;
       },
       {}},
      {"the clip's path changed", [](PosedParts& t) { t.clip->curves[0].path = "leg"; }, {"leg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    PosedParts t;  // a fresh world per case, posed for a few frames first
    c.apply(t);
    EXPECT_EQ(t.Posed(), c.posed);
  }
}

// A pose sampled again at the same time is not worked out again but still set again, over whatever moved
// the part meanwhile; an edit of the clip's keys, or another time, gives the new pose.
TEST(PosedPart, AHeldPoseIsSetAgainAndFollowsTheClip) {
  Harness h;
  GameObject* root = h.scene().CreateObject("keeper");
  Transform& arm = h.scene().CreateObject("arm", &root->transform())->transform();
  AnimationClip clip;
  clip.length = 1.0f;
  clip.curves.push_back({"arm",
                         {{0.0f, Vector3(0.0f)}, {1.0f, kPose}},
                         {{0.0f, Vector3(0.0f)}, {1.0f, kTurn}},
                         {{0.0f, Vector3(1.0f)}, {1.0f, Vector3(2.0f)}}});
  ClipBinding binding;
  const auto expectPose = [&](const char* when, Vector3 position, Vector3 euler, Vector3 scale) {
    SCOPED_TRACE(when);
    EXPECT_EQ(arm.localPosition(), position);
    EXPECT_EQ(arm.localRotation(), EulerToQuaternion(euler));
    EXPECT_EQ(arm.localScale(), scale);
  };
  binding.Sample(clip, root->transform(), 1.0f);
  expectPose("sampled", kPose, kTurn, Vector3(2.0f));
  arm.SetLocalPosition(Vector3(9.0f));
  arm.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  arm.SetLocalScale(Vector3(9.0f));
  binding.Sample(clip, root->transform(), 1.0f);
  expectPose("held, the part moved meanwhile", kPose, kTurn, Vector3(2.0f));
  clip.curves[0].position[1].value = 2.0f * kPose;
  clip.curves[0].euler[1].value = 0.5f * kTurn;
  clip.curves[0].scale[1].value = Vector3(3.0f);
  binding.Sample(clip, root->transform(), 1.0f);
  expectPose("the keys edited", 2.0f * kPose, 0.5f * kTurn, Vector3(3.0f));
  binding.Sample(clip, root->transform(), 0.5f);
  expectPose("another time", kPose, 0.25f * kTurn, Vector3(2.0f));
}

}  // namespace
}  // namespace ft
