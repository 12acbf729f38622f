// A whole main game played by the bot headless, from the first ball to the game-over panel; one
// frame of the game scene with a ball in flight beside one bare physics step of the same world, each
// on its own and both in turn in one benchmark with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "game/bot/BotGame.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"

namespace {

void BM_BotMainGame(benchmark::State& state) {
  game::RegisterScenes();
  const bool hurling = state.range(0) == 0;
  state.SetLabel(hurling ? "hurling" : "football");
  for (auto _ : state) {
    game::ResetClassWideState();
    ft::Harness h;
    game::bot::BotGameOptions options;
    options.sport = hurling ? "H" : "F";
    const auto summary = game::bot::PlayBotGame(h, options);
    if (!summary.gameOver) state.SkipWithError("the game did not end");
    benchmark::DoNotOptimize(summary.score);
  }
}
BENCHMARK(BM_BotMainGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps the placed ball flying towards the goal, so that every measured frame has a ball in flight.
void Relaunch(ft::Harness& h) {
  for (ft::GameObject* ball : h.scene().FindGameObjectsWithTag("sliotar")) {
    auto* body = ball->GetComponent<ft::Rigidbody>();
    if (!body) continue;
    body->isKinematic = false;
    body->useGravity = true;
    ball->transform().SetPosition({-3.0f, 1.0f, -60.0f});
    body->SetVelocity({0.0f, 12.0f, 30.0f});
  }
}

template <class Step>
void RunGameScene(benchmark::State& state, Step step) {
  game::RegisterScenes();
  game::ResetClassWideState();
  ft::Harness h;
  h.Load("game scene");
  h.Seconds(1.0);
  int n = 0;
  for (auto _ : state) {
    if (n++ % 60 == 0) Relaunch(h);
    step(h);
  }
}

// The figure the frame's budget is set in: 60 frames, then 60 bare physics steps, of the same scene
// with the ball relaunched before each, timed in turn in one run; reports both means and their ratio
// ("frame_over_step").
void BM_GameSceneFrameOverStep(benchmark::State& state) {
  game::RegisterScenes();
  game::ResetClassWideState();
  ft::Harness h;
  h.Load("game scene");
  h.Seconds(1.0);
  using Clock = std::chrono::steady_clock;
  Clock::duration inFrames{}, inSteps{};
  int64_t rounds = 0;
  for (auto _ : state) {
    Relaunch(h);
    const auto t0 = Clock::now();
    h.Frames(60);
    const auto t1 = Clock::now();
    Relaunch(h);
    const auto t2 = Clock::now();
    for (int i = 0; i < 60; ++i) h.scene().physics().Step(0.02f);
    const auto t3 = Clock::now();
    inFrames += t1 - t0;
    inSteps += t3 - t2;
    ++rounds;
  }
  const double frameNs = std::chrono::duration<double, std::nano>(inFrames).count() / double(60 * rounds);
  const double stepNs = std::chrono::duration<double, std::nano>(inSteps).count() / double(60 * rounds);
  state.counters["frame_ns"] = frameNs;
  state.counters["step_ns"] = stepNs;
  state.counters["frame_over_step"] = frameNs / stepNs;
}
BENCHMARK(BM_GameSceneFrameOverStep)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrame(benchmark::State& state) {
  RunGameScene(state, [](ft::Harness& h) { h.Frames(1); });
}
BENCHMARK(BM_GameSceneFrame);

void BM_GameScenePhysicsStep(benchmark::State& state) {
  RunGameScene(state, [](ft::Harness& h) { h.scene().physics().Step(0.02f); });
}
BENCHMARK(BM_GameScenePhysicsStep);

}  // namespace

BENCHMARK_MAIN();
