// A whole main game played by the bot headless, from the first ball to the game-over panel; one
// frame of the game scene with a ball in flight beside one bare physics step of the same world.
#include <benchmark/benchmark.h>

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
