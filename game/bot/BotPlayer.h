#pragma once
// A player for the headless harness: for each ball it reads what a player sees (where the ball is,
// which way it faces, the wind, the meter) and the strike the ball will make, plans the shot for a
// target, taps when the meter shows the angle it wants and swipes at the yaw it wants, then waits for
// the verdict. It acts only through the harness's touches.
#include <optional>
#include <string>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "game/bot/BotTarget.h"
#include "game/bot/ShotPlanner.h"

namespace game::bot {

enum class ShotOutcome { Goal, Point, Wide, Miss, SwipedTooLate, NoVerdict };

std::string_view OutcomeName(ShotOutcome o);
inline bool Scored(ShotOutcome o) {
  return o == ShotOutcome::Goal || o == ShotOutcome::Point;
}

struct BallRecord {
  int band = -1;  // 0 (nearest) to 5; -1 for a penalty or training spot
  ft::Vector3 spot{0.0f};
  float wind = 0.0f;
  BotTarget target = BotTarget::Point;
  ShotPlan plan;  // as planned at the swipe
  bool struck = false;
  ShotOutcome outcome = ShotOutcome::NoVerdict;
};

class BotPlayer {
 public:
  explicit BotPlayer(ft::Harness& h) : h_(h) {}

  // The ball in play once it takes taps (set up, past its lock, game not paused), else null.
  ft::GameObject* ReadyBall() const;
  // Steps until a ball takes taps; false after `maxSeconds`.
  bool WaitForReadyBall(double maxSeconds);
  // Plays the ready ball at `target` and waits for its verdict (at most `maxSeconds` after the strike).
  BallRecord PlayBall(BotTarget target, double maxSeconds = 9.0);

  // The band of a ball at world z in the sport; -1 nearer than the first band.
  static int BandOf(float z, bool hurling);

 private:
  ShotSetup SetupAt(ft::GameObject* ball, int framesToPush, bool atRest) const;
  std::vector<float> MeterAngles(float now) const;
  float MeterNow() const;
  ShotOutcome WaitForVerdict(double maxSeconds);

  ft::Harness& h_;
};

}  // namespace game::bot
