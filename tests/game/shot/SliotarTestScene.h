#pragma once
// A small scene for driving the ball headless: goal posts, the strike sound objects, a time-limit
// volume with its collision boxes, and a ball template built like the game's (rigid body, sphere
// collider, constant force, the spinning child clip, three visuals, tag "sliotar"). The ball has no
// gravity until it is struck, so no ground is needed and its lift carries on upwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "game/shot/script_sliotar.h"
#include "game/shot/script_time_limit.h"

namespace sliotar_test {

inline constexpr float kBallMass = 0.114f;
inline constexpr float kBallScale = 0.035f / 0.6f;  // a hurling ball of radius 0.035 m
inline const ft::Vector3 kGoalPosts{-3.5f, 0.0f, 0.0f};
inline const ft::Vector3 kTimeLimitCentre{-3.5f, 5.0f, -12.0f};
inline const ft::Vector3 kTimeLimitSize{80.0f, 10.0f, 2.0f};

class SliotarSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the sport ("H" or "F") the next ball reads at its set-up.
  void SetSport(std::string_view code);
  // Instantiates a ball the way the placement does (after the previous ball was finished); its set-up
  // runs in the next frame.
  game::script_sliotar* Place(ft::Vector3 position = {-3.5f, 0.035f, -30.0f});
  // Places a ball and steps past its 0.2 s tap lock.
  game::script_sliotar* PlaceReady(ft::Vector3 position = {-3.5f, 0.035f, -30.0f});
  // Taps at `px` (a press frame and a release frame).
  void Tap(ft::Vector2 px = {800.0f, 600.0f}) { h->Tap(px); }
  // Steps frames until the shot window is open (the first frame it is, the ball writes "Sliotar Is
  // Dead" = "NO"); returns false after `maxSeconds`.
  bool RunUntilWindowOpen(double maxSeconds = 2.0);
  // Steps frames until the ball's risen flag is set, so that input queued now lands in the first frame
  // of the shot window.
  bool RunUntilRisen(double maxSeconds = 2.0);
  // Steps until the key reads `value`; the game time then, or a negative value after `maxSeconds`.
  double TimeWhenKeyReads(std::string_view key, std::string_view value, double maxSeconds);
  // Steps frames until at least `seconds` of game time have passed since `since`.
  void RunUntilTime(double since, double seconds);

  ft::Rigidbody* Body(game::script_sliotar* ball) const;
  ft::GameObject* Find(const std::string& name) const { return h->scene().Find(name, true); }
  double Now() const;

  std::unique_ptr<ft::Harness> h;
};

}  // namespace sliotar_test
