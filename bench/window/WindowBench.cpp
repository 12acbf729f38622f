// Frames per second of the window at 540 x 960: a full frame (events, engine step, 3D and interface
// drawing, buffer swap). Run under Xvfb with software GL on two cores:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24"
//     taskset -c 0,1 build/.../bench/window/bench_window --benchmark_repetitions=5
// and read the median's "fps" (and "cpu_ms", the CPU time of all threads a frame; "step_ms" and
// "present_ms", the wall time of the engine step and of the swap). bench/window/paired.sh runs it
// beside a reference build in one run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#if FREETAKER_BENCH_GAME_SCENE && __has_include("game/scenes/Scenes.h")
#include "game/scenes/Scenes.h"
#define FREETAKER_HAS_GAME_SCENE 1
#endif

namespace {

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// One window for the whole program (SDL allows one GL window comfortably per process).
ft::Result<ft::GameWindow*> Window() {
  static std::unique_ptr<ft::GameWindow> window;
  static std::string problem;
  if (!window && problem.empty()) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      problem = "no display (run under xvfb-run)";
    } else {
      window = std::make_unique<ft::GameWindow>();
      ft::WindowConfig config;
      config.vsync = false;
      config.audio = false;
      if (const ft::Result<void> opened = window->Open(config); !opened) {
        problem = opened.error().message;
        window.reset();
      }
    }
  }
  if (!window) return ft::Error{problem};
  return window.get();
}

// Runs `scene` in the window; `input`, when given, replaces the window's input, and `beforeFrame` is
// called before every frame.
void RunScene(benchmark::State& state, const std::string& scene, ft::ScriptedInput* input = nullptr,
              const std::function<void(ft::Engine&)>& beforeFrame = {}) {
  const ft::Result<ft::GameWindow*> opened = Window();
  if (!opened) {
    state.SkipWithError(opened.error().message.c_str());
    return;
  }
  ft::GameWindow* window = *opened;
  ft::EngineConfig config;
  config.screenWidth = window->pixelSize().x;
  config.screenHeight = window->pixelSize().y;
  ft::Engine engine(config);
  window->Attach(engine);
  if (input) {
    input->SetScreen(config.screenWidth, config.screenHeight);
    engine.SetInputBackend(input);
  }
  engine.LoadScene(scene);
  const auto before = [&] {
    if (beforeFrame) beforeFrame(engine);
  };
  for (int i = 0; i < 10; ++i) {  // warm-up: uploads, glyphs
    before();
    window->PumpEvents();
    engine.Step(1.0 / 60.0);
    window->Present();
  }
  const double cpuBefore = ProcessCpuSeconds();
  using Clock = std::chrono::steady_clock;
  Clock::duration stepping{}, presenting{};
  int cacheDrawn = 0;
  for (auto _ : state) {
    before();
    const Clock::time_point start = Clock::now();
    window->PumpEvents();
    engine.Step(1.0 / 60.0);
    const Clock::time_point stepped = Clock::now();
    cacheDrawn += window->lastStats().cacheDrawn ? 1 : 0;
    window->Present();
    stepping += stepped - start;
    presenting += Clock::now() - stepped;
  }
  const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
  window->Detach();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // The CPU time of every thread (the game's and the software rasteriser's) a frame: steadier than
  // the frame rate on a loaded machine, where the rasteriser's threads wait for a core.
  state.counters["cpu_ms"] =
      1000.0 * cpuSeconds / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["draws"] = window->lastStats().drawCalls;
  // Meshes the last frame took from the cache of the still picture, and the share of frames that drew
  // that cache (again).
  state.counters["cached"] = window->lastStats().cached;
  state.counters["cache_drawn"] =
      double(cacheDrawn) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  // Where a frame's time goes: the engine step (game code and handing the draws to GL) and the
  // buffer swap (the rasteriser finishing the frame, and the copy to the screen).
  const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["step_ms"] = std::chrono::duration<double, std::milli>(stepping).count() / frames;
  state.counters["present_ms"] = std::chrono::duration<double, std::milli>(presenting).count() / frames;
}

void BM_WindowFrame_BenchScene(benchmark::State& state) {
  ft::SceneManager::Register("bench scene", BuildBenchScene);
  RunScene(state, "bench scene");
}
BENCHMARK(BM_WindowFrame_BenchScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

#ifdef FREETAKER_HAS_GAME_SCENE
void BM_WindowFrame_GameScene(benchmark::State& state) {
  game::RegisterScenes();
  RunScene(state, "game scene");
}
BENCHMARK(BM_WindowFrame_GameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The game scene while balls are in play: every frame asks to raise the ball (R) or to strike it (S),
// in turn, so that shot follows shot (the camera stays put during a flight and moves to the next ball's
// spot between shots).
void BM_WindowFrame_GameSceneShots(benchmark::State& state) {
  game::RegisterScenes();
  ft::ScriptedInput input;
  bool strike = false;
  RunScene(state, "game scene", &input, [&](ft::Engine&) {
    input.PressKey(strike ? ft::KeyCode::S : ft::KeyCode::R);
    strike = !strike;
  });
}
BENCHMARK(BM_WindowFrame_GameSceneShots)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The game scene with the camera turning a little every frame (the ball waiting): what a frame costs
// when no part of the picture stays the same.
void BM_WindowFrame_GameSceneTurning(benchmark::State& state) {
  game::RegisterScenes();
  int frame = 0;
  RunScene(state, "game scene", nullptr, [&frame](ft::Engine&) {
    if (ft::Camera* camera = ft::Camera::main())
      camera->transform().Rotate({0.0f, (frame++ % 2) ? 0.05f : -0.05f, 0.0f});
  });
}
BENCHMARK(BM_WindowFrame_GameSceneTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
#endif

}  // namespace

BENCHMARK_MAIN();
