#pragma once
// Game time, real time and the time scale, as seen by the game's components.
#include <cstdint>

namespace ft {

struct TimeState {
  double time = 0.0;               // game time since start, seconds
  double deltaTime = 0.0;          // game time of this frame
  double realTime = 0.0;           // real time since start
  double unscaledDeltaTime = 0.0;  // real time of this frame
  double levelLoadTime = 0.0;      // game time when the scene was loaded
  double fixedTime = 0.0;          // game time of the physics steps run so far
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxTimeScale = 100.0f;

  static float time() { return static_cast<float>(state().time); }
  static double timeAsDouble() { return state().time; }
  // The frame's game time; inside a physics step, the fixed step.
  static float deltaTime() {
    return state().inFixedStep ? kFixedDeltaTime : static_cast<float>(state().deltaTime);
  }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
  static float realtimeSinceStartup() { return static_cast<float>(state().realTime); }
  static double realtimeAsDouble() { return state().realTime; }
  static float timeSinceLevelLoad() { return static_cast<float>(state().time - state().levelLoadTime); }
  static float timeScale() { return state().timeScale; }
  // Kept within [0, kMaxTimeScale]; NaN reads as 0, so that game time stays finite and a frame's
  // physics steps stay few.
  static void SetTimeScale(float s) {
    state().timeScale = s > 0.0f ? (s < kMaxTimeScale ? s : kMaxTimeScale) : 0.0f;
  }
  static uint64_t frameCount() { return state().frameCount; }

  // A span of seconds as its writer meant it: game code writes spans as floats, and 0.3f is a little
  // more than 0.3 - enough to end a wait a whole frame late. A value that is exactly a float reads as
  // the shortest decimal that float stands for; any other value is taken as it is.
  static double SecondsAsWritten(double seconds);

  static TimeState& state();
};

}  // namespace ft
