// One physics step of a small goal-mouth world (ball in flight, two posts, bar, ground, scoring plane),
// and the ball-path raycast, as the game runs them.
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using ft::Vector3;

struct GoalWorld {
  ft::Engine engine;
  ft::Rigidbody* ball = nullptr;
  int steps = 0;

  GoalWorld() {
    ft::Scene& s = engine.scene();
    auto box = [&](const char* name, Vector3 pos, Vector3 size, bool trigger) {
      ft::GameObject* o = s.CreateObject(name);
      o->transform().SetLocalPosition(pos);
      auto* b = o->AddComponent<ft::BoxCollider>();
      b->size = size;
      b->isTrigger = trigger;
    };
    box("ground", {0, -0.5f, -50}, {200, 1, 200}, false);
    box("post left", {0, 3.5f, 0}, {0.1f, 7, 0.1f}, false);
    box("post right", {-6.5f, 3.5f, 0}, {0.1f, 7, 0.1f}, false);
    box("bar", {-3.25f, 2.4f, 0}, {6.5f, 0.1f, 0.1f}, false);
    box("universal_plane", {-3.25f, 15, 0.1f}, {40, 30, 0.02f}, true);  // the ball crosses it at ~15 m
    ft::GameObject* o = s.CreateObject("sliotar");
    ball = o->AddComponent<ft::Rigidbody>();
    ball->mass = 0.114f;
    o->AddComponent<ft::SphereCollider>()->radius = 0.055f;
    Launch();
  }
  void Launch() {
    ball->transform().SetPosition({-3.0f, 0.5f, -60.0f});
    ball->SetVelocity({0.2f, 17.5f, 30.3f});
  }
  void Step() {
    if (++steps % 200 == 0) Launch();  // past the goal and landed: strike again
    ft::PhysicsWorld& w = engine.scene().physics();
    w.Step(0.02f);
    w.DispatchTriggerEvents();
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  GoalWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_PhysicsStep);

void BM_RaycastAllAcrossThePlane(benchmark::State& state) {
  GoalWorld world;
  world.Step();
  const Vector3 from(-3.0f, 2.0f, -0.7f), step(0.0f, 0.1f, 1.4f);
  size_t hits = 0;
  for (auto _ : state) {
    auto found = ft::Physics::RaycastAll(from, step, glm::length(step));
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAllAcrossThePlane);

// A whole headless frame at 50 frames per second (one physics step) of the same world.
void BM_EngineFrameOneStep(benchmark::State& state) {
  GoalWorld world;
  for (auto _ : state) {
    if (++world.steps % 200 == 0) world.Launch();
    world.engine.Step(0.02);
  }
}
BENCHMARK(BM_EngineFrameOneStep);

}  // namespace

BENCHMARK_MAIN();
