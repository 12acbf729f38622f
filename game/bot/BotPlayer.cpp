#include "game/bot/BotPlayer.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/SceneNames.h"
#include "game/shot/PlacementZone.h"
#include "game/shot/script_sliotar.h"

namespace game::bot {

namespace {

// The strike as the ball makes it: the hurling lift 0.345 s after the tap, the shot window 0.5 s after
// it, the football's push at 0.8 of the sliotar's, the wind 1.2 times stronger on a football, and the
// time-limit volume's drag on a ball that drops in front of the goal.
constexpr ft::Vector3 kLiftPush{0.0f, 25.0f, 0.0f};
constexpr double kLiftAfterTap = 0.345;
constexpr double kWindowAfterTap = 0.5;
constexpr float kFootballPush = 0.8f;
constexpr float kFootballWind = 1.2f;
constexpr float kHurlingNearGoalDrag = 1.0f;
constexpr float kFootballNearGoalDrag = 0.5f;

// Touches: the tap lands right of the left sixth of the screen; the swipe runs up the middle.
constexpr ft::Vector2 kTapAt{800.0f, 600.0f};
constexpr ft::Vector2 kSwipeFrom{540.0f, 400.0f};
constexpr float kSwipeLength = 700.0f;
// A swipe of a press, two moves and a release: the ball reads its start at the first move.
constexpr int kSwipeMoves = 2;
constexpr int kFramesToPush = 1 + kSwipeMoves + 1 + 1;  // the push is added in the step after the release

constexpr float kMeterStep = 2.5f;
constexpr float kMeterMin = -2.5f;
constexpr float kMeterMax = 47.5f;

bool IsHurlingNow() {
  return IsHurling(signals::kHurlingOrFootball.Get());
}

// Physics steps in the next `frames` frames of `dt` (steps of 0.02 s of game time).
int StepsIn(int frames, double dt) {
  const ft::TimeState& t = ft::Time::state();
  double acc = std::fmod(std::max(0.0, t.time - t.fixedTime), ft::Time::kFixedDeltaTime);
  int steps = 0;
  for (int i = 0; i < frames; ++i) {
    acc += dt * t.timeScale;
    while (acc >= ft::Time::kFixedDeltaTime - 1e-9) {
      acc -= ft::Time::kFixedDeltaTime;
      ++steps;
    }
  }
  return steps;
}

}  // namespace

std::string_view OutcomeName(ShotOutcome o) {
  switch (o) {
    case ShotOutcome::Goal:
      return "goal";
    case ShotOutcome::Point:
      return "point";
    case ShotOutcome::Wide:
      return "wide";
    case ShotOutcome::Miss:
      return "miss";
    case ShotOutcome::SwipedTooLate:
      return "swiped too late";
    case ShotOutcome::NoVerdict:
      return "no verdict";
  }
  return "";
}

int BotPlayer::BandOf(float z, bool hurling) {
  const float depth = PlacementZone::BandDepth(hurling);
  const float into = PlacementZone::kNearEdge - z;
  if (into < -0.01f) return -1;
  return std::clamp(static_cast<int>(into / depth), 0, PlacementZone::kBands - 1);
}

ft::GameObject* BotPlayer::ReadyBall() const {
  ft::GameObject* ball = h_.scene().FindWithTag(names::tags::kSliotar);
  auto* s = ball ? ball->GetComponent<script_sliotar>() : nullptr;
  if (!s || !s->started() || s->raiseOnlyOnce || ball->isDestroying()) return nullptr;
  if (script_sliotar::getDelayActiveAfterInstantiation() || !GameManagerStatics::allowToRaise) return nullptr;
  if (!signals::kGameIsPaused.IsExplicitlyFalse()) return nullptr;
  if (signals::kSkippableAdIsBeingLoaded.Get()) return nullptr;
  return ball;
}

bool BotPlayer::WaitForReadyBall(double maxSeconds) {
  if (ReadyBall()) return true;
  return h_.RunUntil([&] { return ReadyBall() != nullptr; }, maxSeconds);
}

float BotPlayer::MeterNow() const {
  ft::GameObject* ball = h_.scene().FindWithTag(names::tags::kSliotar);
  auto* s = ball ? ball->GetComponent<script_sliotar>() : nullptr;
  const float top = s ? static_cast<float>(s->intMaxCycleAngle) : 45.0f;
  return signals::kCycleAnglePercent.Get() * top;
}

std::vector<float> BotPlayer::MeterAngles(float now) const {
  // The meter moves in steps of 2.5 degrees and turns one step past either end.
  std::vector<float> angles;
  const float base = now - kMeterStep * std::floor((now - kMeterMin) / kMeterStep);
  for (float a = base; a <= kMeterMax + 1e-3f; a += kMeterStep) angles.push_back(a);
  return angles;
}

ShotSetup BotPlayer::SetupAt(ft::GameObject* ball, int framesToPush, bool atRest) const {
  auto* s = ball->GetComponent<script_sliotar>();
  auto* body = ball->GetComponent<ft::Rigidbody>();
  const bool hurling = IsHurlingNow();
  ShotSetup setup;
  setup.flight.mass = body ? body->mass : 0.114f;
  const float k = hurling ? 1.0f : kFootballPush;
  setup.push = ft::Vector3(0.0f, k * s->forceUpward, k * s->forceForward);
  setup.facing = ball->transform().rotation();
  setup.flight.windForce = signals::kWindDirection.Get() * (hurling ? 1.0f : kFootballWind);
  if (auto* sphere = ball->GetComponent<ft::SphereCollider>()) {
    const ft::Vector3 scale = ball->transform().lossyScale();
    setup.flight.radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
  }
  if (ft::GameObject* volume = h_.scene().Find(names::kTimeLimit)) {
    if (auto* box = volume->GetComponent<ft::BoxCollider>()) {
      const ft::Vector3 c = volume->transform().TransformPoint(box->center);
      const ft::Vector3 half = 0.5f * box->size * volume->transform().lossyScale();
      setup.flight.nearGoal = {c - half, c + half, hurling ? kHurlingNearGoalDrag : kFootballNearGoalDrag};
    }
  }
  setup.state.position = ball->transform().position();
  setup.state.velocity = body ? body->velocity() : ft::Vector3(0.0f);
  const double dt = h_.frameTime();
  if (atRest && hurling) {
    // Planned at the tap: the ball will rest until its lift, then rise until the push.
    const int toLift = StepsIn(static_cast<int>(std::ceil(kLiftAfterTap / dt)) + 1, dt);
    const int toPush = StepsIn(static_cast<int>(std::ceil(kWindowAfterTap / dt)) + framesToPush, dt);
    FlightState rising = setup.state;
    rising.velocity = kLiftPush * (FlightModel::kStep / setup.flight.mass);
    for (int i = toLift; i < toPush; ++i) FlightModel::Step(rising, setup.flight, false);
    setup.state = rising;
    setup.freeSteps = 0;
  } else {
    setup.freeSteps = StepsIn(framesToPush - 1, dt);
  }
  return setup;
}

BallRecord BotPlayer::PlayBall(BotTarget target, double maxSeconds) {
  BallRecord record;
  record.target = target;
  ft::Ref<ft::GameObject> ball = ReadyBall();
  if (!ball) return record;
  record.spot = ball->transform().position();
  record.band = BandOf(record.spot.z, IsHurlingNow());
  record.wind = signals::kWindDirection.Get();

  // Tap when the meter shows the angle of the best plan.
  const float wanted =
      ShotPlanner::Best(SetupAt(ball.get(), kFramesToPush, true), MeterAngles(MeterNow()), target).meterAngle;
  h_.RunUntil([&] { return !ball || std::fabs(MeterNow() - wanted) < 0.01f; }, 2.0);
  if (!ball) return record;
  h_.Tap(kTapAt);
  auto* s = ball ? ball->GetComponent<script_sliotar>() : nullptr;
  if (!s || !s->raiseOnlyOnce) return record;  // the tap was not taken (the game paused meanwhile)

  // Swipe as soon as the shot window opens, at the yaw that brings the ball to the target.
  const bool open = h_.RunUntil(
      [&] {
        return !ball ||
               (PlanePitchStatics::hasBeenRisen && ball->transform().position().y > s->dblFromGround);
      },
      2.0);
  if (open && ball) {
    record.plan = ShotPlanner::ForAngle(SetupAt(ball.get(), kFramesToPush, false), s->cycleAngle, target);
    const float yaw = glm::radians(record.plan.yaw);
    const ft::Vector2 to = kSwipeFrom + kSwipeLength * ft::Vector2(std::sin(yaw), std::cos(yaw));
    h_.Swipe(kSwipeFrom, to, kSwipeMoves * h_.frameTime());
    record.struck = ball && s->boolShotHasBeenTaken;
  }
  record.outcome = WaitForVerdict(maxSeconds);
  return record;
}

ShotOutcome BotPlayer::WaitForVerdict(double maxSeconds) {
  const std::string label(names::kTextInfo);
  h_.RunUntil([&] { return !h_.LabelText(label).empty(); }, maxSeconds);
  const std::string text = h_.LabelText(label);
  if (text == "GOAL!") return ShotOutcome::Goal;
  if (text == "POINT!") return ShotOutcome::Point;
  if (text == "WIDE!") return ShotOutcome::Wide;
  if (text == "MISS!") return ShotOutcome::Miss;
  if (text == "SWIPED TOO LATE!") return ShotOutcome::SwipedTooLate;
  return ShotOutcome::NoVerdict;
}

}  // namespace game::bot
