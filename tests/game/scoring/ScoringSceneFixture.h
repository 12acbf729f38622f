#pragma once
// Drives the game scene with its judging components headless: loads it for a sport and mode, and
// sends balls across the goal line where a test wants them, as if struck there.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace scoring_test {

// What became of a ball followed for a while.
struct Flight {
  std::string verdict;     // the first verdict shown, or empty
  float deepestZ = -1e9f;  // the furthest the ball's centre got past the line
};

class ScoringSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads "game scene" in a fresh engine (empty store, class-wide state reset) with the store values
  // a mode choice writes, and runs its first frames.
  // `moreKeys` are further text keys written before the scene starts.
  void Load(std::string_view sport = "H", std::string_view mode = "main_game",
            std::string_view longRange = "no",
            std::initializer_list<std::pair<std::string_view, std::string_view>> moreKeys = {});

  ft::GameObject* Find(std::string_view name) const;
  // The ball in play (tagged "sliotar"), or null.
  ft::GameObject* Ball() const;
  // Steps until a ball other than `previous` is in play (and, with `setUp`, has run its set-up);
  // null after `maxSeconds`.
  ft::GameObject* WaitForNewBall(const ft::Ref<ft::GameObject>& previous, double maxSeconds = 4.0,
                                 bool setUp = true);
  // A further ball built from the shot-taker's template (as if a second ball were in play); its
  // set-up runs in the next frame.
  ft::GameObject* ExtraBall(ft::Vector3 at);

  // Sends `ball` straight along +z, without gravity, so that it crosses the goal line at (x, y):
  // it is moved to 3 m in front of the line, held there for a frame (its path raycast starts there)
  // and given `speed` m/s. The ball counts as raised (the pitch plane's risen flag), as after a tap.
  void LaunchStraight(ft::GameObject* ball, float x, float y, float speed = 30.0f);
  // Steps 1.5 s (past the plane's 0.8 s raycast wait) following `ball`.
  Flight Follow(ft::GameObject* ball);
  // Holds `ball` still at `at`, without gravity.
  void Hold(ft::GameObject* ball, ft::Vector3 at);
  // Switches off the goal's woodwork and the goalkeepers, so balls can cross exactly on a post or the bar.
  void ClearGoalMouth();

  // The verdict label's text.
  std::string Verdict() const;
  // Steps until the named label reads `text`; the game time then, or a negative value after `maxSeconds`.
  double TimeWhenLabelReads(std::string_view label, std::string_view text, double maxSeconds = 3.0);
  double Now() const;

  std::unique_ptr<ft::Harness> h;
};

}  // namespace scoring_test
