#pragma once
// A headless engine with an empty registered scene stepped one physics step per frame, and builders for
// the bodies and colliders the physics tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace ft::test {

inline constexpr float kDt = 0.02f;
inline constexpr float kG = 9.81f;

// Records the trigger entries its object receives.
struct TriggerProbe : Component {
  std::vector<std::string> others;  // names of the other colliders' objects, in order
  void OnTriggerEnter(Collider* other) override { others.push_back(other->gameObject()->name); }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(others.begin(), others.end(), name));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register("physics test", [](Scene&) {});
    h.SetFrameRate(1.0 / kDt);
    ASSERT_TRUE(h.Load("physics test"));
  }
  void TearDown() override { Physics::SetGravity({0.0f, -kG, 0.0f}); }

  Scene& scene() { return h.scene(); }
  // One frame of exactly one physics step.
  void Step(int n = 1) { h.Frames(n); }

  Rigidbody* Ball(const std::string& name, Vector3 pos, float radius = 0.5f, float mass = 1.0f) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetLocalPosition(pos);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = mass;
    o->AddComponent<SphereCollider>()->radius = radius;
    return rb;
  }
  // A body with no collider, gravity off: pure motion.
  Rigidbody* Point(const std::string& name, Vector3 pos = Vector3(0.0f), float mass = 1.0f) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetLocalPosition(pos);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    return rb;
  }
  BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
    GameObject* o = scene().CreateObject(name);
    o->transform().SetLocalPosition(pos);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  BoxCollider* Ground() { return Box("ground", {0, -0.5f, 0}, {200, 1, 200}); }

  Harness h;
};

}  // namespace ft::test
