// The goal post's sound: a ball touching the woodwork's trigger sounds the post and stops its wind;
// anything else passes unheard. A post with its trigger, and balls fired at it at strike speed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/shot/script_post.h"

namespace {

constexpr const char* kScene = "post test scene";

void BuildPostScene(ft::Scene& scene) {
  ft::GameObject* post = scene.CreateObject("post");
  post->transform().SetPosition({0.0f, 3.5f, 0.0f});
  post->AddComponent<ft::BoxCollider>()->size = {0.1f, 7.0f, 0.1f};
  ft::GameObject* trigger = scene.CreateObject("post_trigger");
  trigger->transform().SetPosition({0.0f, 3.5f, 0.0f});
  auto* volume = trigger->AddComponent<ft::BoxCollider>();
  volume->size = {0.14f, 7.04f, 0.14f};
  volume->isTrigger = true;
  trigger->AddComponent<ft::AudioSource>()->clip =
      std::make_shared<ft::AudioClip>(ft::AudioClip{"post", 44100, std::vector<float>(4410, 0.0f), nullptr});
  trigger->AddComponent<game::script_post>();
}

class PostTest : public ::testing::Test {
 protected:
  void SetUp() override { Reload(); }

  // A fresh engine with the post scene (one engine runs at a time: the old one goes first).
  void Reload() {
    ft::SceneManager::Register(kScene, BuildPostScene);
    h.reset();
    h = std::make_unique<ft::Harness>();
    ASSERT_TRUE(h->Load(kScene));
    h->Frames(1);
    ft::AudioLog::Clear();
    ft::Prefs::SetString(game::keys::kKillWind, "");
  }

  // A ball 20 m in front of the post, offset sideways by `x`, flying at it at 35 m/s.
  void Fire(const std::string& tag, float x) {
    ft::GameObject* ball = h->scene().CreateObject("ball");
    ball->tag = tag;
    ball->transform().SetPosition({x, 1.5f, -20.0f});
    auto* body = ball->AddComponent<ft::Rigidbody>();
    body->mass = 0.114f;
    body->useGravity = false;
    ball->AddComponent<ft::SphereCollider>()->radius = 0.035f;
    body->SetVelocity({0.0f, 0.0f, 35.0f});
    h->Seconds(1.0);
  }

  std::unique_ptr<ft::Harness> h;
};

TEST_F(PostTest, OnlyTheBallTouchingThePostSoundsItAndStopsItsWind) {
  struct Case {
    std::string tag;
    float x;
    bool heard;
  };
  const Case cases[] = {
      {"sliotar", 0.0f, true},    // full on the post
      {"sliotar", 0.08f, true},   // grazing its side
      {"sliotar", 0.5f, false},   // wide of it
      {"Untagged", 0.0f, false},  // not a ball
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + " at x " + std::to_string(c.x));
    Reload();
    Fire(c.tag, c.x);
    EXPECT_EQ(ft::AudioLog::Count("post"), c.heard ? 1 : 0);
    EXPECT_EQ(ft::Prefs::GetString(game::keys::kKillWind), c.heard ? "YES" : "");
  }
}

}  // namespace
