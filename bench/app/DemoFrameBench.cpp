// One headless frame of the demo scene (a ball in flight, a trigger gate, a canvas with labels and a
// button), beside one bare physics step of the same world, so the frame's overhead reads as a ratio.
#include <benchmark/benchmark.h>

#include "app/demo/DemoScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"

namespace {

// Keeps the ball in the air so every frame has a body in flight.
void Relaunch(ft::Harness& h) {
  ft::GameObject* ball = h.scene().Find("Ball");
  ball->transform().SetPosition({0, 5, 0});
  ball->GetComponent<ft::Rigidbody>()->SetVelocity({0, 8, 0});
}

// Runs `step` once per iteration on the demo scene, relaunching the ball every 60 iterations.
template <class Step>
void RunInFlight(benchmark::State& state, Step step) {
  RegisterDemoScene();
  ft::Harness h;
  h.Load(kDemoSceneName);
  h.Frames(2);
  int n = 0;
  for (auto _ : state) {
    if (++n % 60 == 0) Relaunch(h);
    step(h);
  }
}

void BM_DemoSceneFrame(benchmark::State& state) {
  RunInFlight(state, [](ft::Harness& h) { h.Frames(1); });
}
BENCHMARK(BM_DemoSceneFrame);

void BM_DemoScenePhysicsStep(benchmark::State& state) {
  RunInFlight(state, [](ft::Harness& h) { h.scene().physics().Step(0.02f); });
}
BENCHMARK(BM_DemoScenePhysicsStep);

}  // namespace

BENCHMARK_MAIN();
