#pragma once
// Drives the real game scene headless: loads it with a sport and a mode, and plays balls the way a
// bot does (wait for the meter, tap to raise, swipe to strike) while following the ball's flight.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace scene_test {

// Where a flight crossed the goal line (z = 0), interpolated between two frames.
struct Crossing {
  float x = 0.0f;
  float y = 0.0f;
  double time = 0.0;  // game time
};

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads "game scene" with the store values a mode choice writes, and runs its first frame.
  void Load(std::string_view sport, std::string_view mode = "main_game", std::string_view longRange = "no");

  ft::GameObject* Find(std::string_view name) const;
  // The named object is active in the scene / carries a button a tap would operate now.
  bool Shown(std::string_view name) const;
  bool Usable(std::string_view name) const;
  // The ball in play, or null.
  ft::GameObject* Ball() const;
  // Asks the shot-taker for a fresh ball as the planes do, then moves it to `spot` before its set-up
  // runs (in the next frame). With `noWind` the ball draws no wind (a "NO WIND!" bonus).
  ft::GameObject* PlaceAt(ft::Vector3 spot, bool noWind);
  // Steps until the ball accepts taps and its meter shows about `angle` degrees (within half a step),
  // then taps to raise it; false when that did not happen within `maxSeconds`.
  bool RaiseAtMeter(float angle, double maxSeconds = 3.0);
  // Steps until the shot window is open (raised, risen flag set, ball above its airborne height).
  bool RunUntilWindowOpen(double maxSeconds = 2.0);
  // An upward swipe of 600 px turned `yaw` degrees to the right.
  void SwipeAt(float yawDegrees);
  // Steps frames (for at most `maxSeconds`) following the ball; the goal-line crossing if it made one.
  std::optional<Crossing> FollowToGoalLine(double maxSeconds = 8.0);
  // Places a ball at `spot` with no wind, raises it at the meter angle, strikes it straight at the
  // goal as its window opens and follows it; the goal-line crossing, or none (with the failed step
  // reported) when a step did not happen.
  std::optional<Crossing> ShootStraight(ft::Vector3 spot, float meterAngle);
  double Now() const;

  std::unique_ptr<ft::Harness> h;
};

}  // namespace scene_test
