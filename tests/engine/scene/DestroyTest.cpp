// Deferred destruction at the end of the frame and what destroy hooks may do meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Runs `onDestroy` from its destroy hook and counts its frame updates.
struct Hook : Component {
  std::function<void(Hook&)> onDestroy;
  int updates = 0;
  void Update() override { ++updates; }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

Hook* MakeHook(Engine& e, const std::string& name, std::function<void(Hook&)> onDestroy = {}) {
  Hook* h = e.scene().CreateObject(name)->AddComponent<Hook>();
  h->onDestroy = std::move(onDestroy);
  return h;
}

TEST(Destroy, ComponentsAddedByADestroyHookGoWithTheirObject) {
  Engine e;
  Hook* h = MakeHook(e, "ball", [](Hook& self) {
    for (int i = 0; i < 8; ++i) self.gameObject()->AddComponent<Hook>();
  });
  e.Step(1.0 / 60);
  e.scene().Destroy(h->gameObject());
  e.Step(1.0 / 60);
  EXPECT_TRUE(e.scene().components().empty());
  e.Step(1.0 / 60);  // nothing of the ball may be updated or started any more
}

TEST(Destroy, WhatADestroyHookDestroysGoesInTheSameFrame) {
  Engine e;
  Hook* shadow = MakeHook(e, "shadow");
  Hook* label = MakeHook(e, "label");
  Hook* ball = MakeHook(e, "ball", [&](Hook& self) {
    self.scene().Destroy(shadow->gameObject());
    self.scene().DestroyComponent(label);
  });
  Ref<Hook> shadowRef(shadow), labelRef(label);
  e.Step(1.0 / 60);
  e.scene().Destroy(ball->gameObject());
  e.Step(1.0 / 60);
  EXPECT_FALSE(shadowRef);
  EXPECT_FALSE(labelRef);
  EXPECT_NE(e.scene().Find("label"), nullptr) << "only the component was destroyed";
}

}  // namespace
}  // namespace ft
