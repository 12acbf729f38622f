#include "game/shot/script_sliotar.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/RunningStatsIncrement.h"
#include "game/shot/ShotMath.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/TrainingSteps.h"

namespace game {

namespace {

constexpr std::string_view kUp = "UP";
constexpr std::string_view kDown = "DOWN";
constexpr std::string_view kPuckTag = "puck";
constexpr std::string_view kKickTag = "kick";

// Sphere collider radius per sport, in the ball's own (scaled) units.
constexpr float kHurlingRadius = 0.6f;
constexpr float kFootballRadius = 1.4f;
// Height above which the ball counts as airborne: a football is "airborne" on the ground.
constexpr double kHurlingFromGround = 0.2;
constexpr double kFootballFromGround = -0.2;
constexpr float kMeterStep = 2.5f;
constexpr float kMeterFirstTick = 0.05f;
constexpr float kMeterPeriod = 0.02f;
constexpr float kKeyboardPitch = 22.5f;  // keyboard strike before the first training shot
constexpr ft::Vector3 kLiftPush{0.0f, 25.0f, 0.0f};
constexpr double kRiseDelay = 0.5;    // tap to shot window
constexpr double kLiftDelay = 0.345;  // tap to lift
constexpr double kSkippableAdWait = 1.0;
const ft::Vector3 kDistanceOrigin{-3.5f, 0.0f, 0.0f};

// Flags every new ball sets to their idle values, in this order.
constexpr std::pair<const signals::YesNoFlag*, bool> kPerBallFlags[] = {
    {&signals::kSliotarCanBeDestroyedAfterXSecs, false},
    {&signals::kDestroySliotarEarly, false},
    {&signals::kSetTimeRemainingTo2Seconds, false},
    {&signals::kHurleySaveSoundHasBeenPlayed, false},
    {&signals::kPenaltyInProgress, false},
    {&signals::kPenaltyBallPlaced, false},
    {&signals::kAllowTimedGameOver, true},
    {&signals::kLifeCanBeAdded, false},
};

// Clears the bonus won when it is `bonus`; true when it was.
bool TakeBonus(std::string_view bonus) {
  if (!signals::kBonusAchieved.Is(bonus)) return false;
  signals::kBonusAchieved.Set(flags::kEmpty);
  return true;
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void script_sliotar::Awake() {
  RegisterOperation("AngleHeightTick", [this] { AngleHeightTick(); });
  RegisterOperation("CheckIfSliotarCanBeKilledEarly", [this] { CheckIfSliotarCanBeKilledEarly(); });
  RegisterOperation("DelayBeforeSayingBallIsAlive",
                    [this] { StartCoroutine(DelayBeforeSayingBallIsAlive()); });
  RegisterOperation("DestroySliotarAfterDelay", [this] { StartCoroutine(DestroySliotarAfterDelay()); });
  RegisterOperation("ZoomCamera", [this] { ZoomCamera(); });
}

void script_sliotar::Start() {
  rb_ = gameObject()->GetComponent<ft::Rigidbody>();
  sphere_ = gameObject()->GetComponent<ft::SphereCollider>();
  constantForce_ = gameObject()->GetComponent<ft::ConstantForce>();
  StartCoroutine(Start_Function());
}

// --- set-up --------------------------------------------------------------------------------------

ft::Routine script_sliotar::Start_Function() {
  SetHurlingOrFootball();
  ShowSpheres();
  SetTrainingPrefs();
  signals::kSwungTooLate.Set(false);
  InvokeRepeating("AngleHeightTick", kMeterFirstTick, kMeterPeriod);
  SetUpShotAngleVariables();
  StartCoroutine(WaitToMakeShotFalse(0.0));
  signals::kKillWind.Clear();
  delayActiveAfterInstantiation = true;
  GameManagerStatics::hasAlreadyLostLife = false;
  ResetPerBallKeys();
  raiseOnlyOnce = false;
  shootOnlyOnce = false;
  randomWind = ft::Vector3(ft::Random::Range(-kMaxWind, kMaxWind), 0.0f, 0.0f);
  ResetBonusPrefs();
  DisplayWindSpeed();
  if (TakeBonus(values::kBonusPenalty)) {
    // A penalty keeps the orientation it was placed with.
    signals::kPenaltyInProgress.Set(true);
  } else {
    FaceGoalPosts();
  }
  // The mark hangs beside the goal, past the line where the shot through it is judged, so double
  // points won by one shot pay on the next ball's point.
  doublePoints = TakeBonus(values::kBonusDoublePoints);
  if (rb_) rb_->freezeRotation = true;
  const float metres = glm::distance(transform().position(), kDistanceOrigin);
  dist = ShotMath::RoundToTenth(metres);
  signals::kDistance.Set(ShotMath::DisplayedDistance(metres));
  HurleyAnimationStatics::hasBeenReset = true;
  HurleyAnimationStatics::hasBeenRisen = true;
  CycleAngle();
  signals::kRaycastHasFoundPoint.Set(false);
  if (signals::kSkippableAdIsBeingLoaded.Get()) {
    co_await ft::WaitForSeconds(kSkippableAdWait);
    signals::kSkippableAdIsBeingLoaded.Set(false);
  }
  StartCoroutine(DelayAfterInstantiation());
}

void script_sliotar::SetHurlingOrFootball() {
  const bool hurling = game::IsHurling(signals::kHurlingOrFootball.Get());
  strHurlingOfFootball = std::string(hurling ? modes::kHurling : modes::kFootball);
  if (sphere_) sphere_->radius = hurling ? kHurlingRadius : kFootballRadius;
}

void script_sliotar::ShowSpheres() {
  // Only activates: the template keeps the other sport's visuals inactive.
  const bool hurling = IsHurling();
  for (size_t i = 0; i < gameSphereObjects.size(); ++i) {
    const bool forThisSport = hurling ? i < 2 : i == 2;
    if (forThisSport && gameSphereObjects[i]) gameSphereObjects[i]->SetActive(true);
  }
}

void script_sliotar::SetUpShotAngleVariables() {
  cycleAngle = ft::Random::Range(0.0f, static_cast<float>(intMaxCycleAngle));
  signals::kCycleAnglePercent.Set(cycleAngle / static_cast<float>(intMaxCycleAngle));
  strCountDirection = std::string(ft::Random::value() > 0.5f ? kUp : kDown);
}

void script_sliotar::ResetPerBallKeys() {
  for (const auto& [flag, value] : kPerBallFlags) flag->Set(value);
}

void script_sliotar::ResetBonusPrefs() {
  if (TakeBonus(values::kBonusNoWind)) randomWind = ft::Vector3(0.0f);
  TakeBonus(values::kBonusExtraLife);
  TakeBonus(values::kBonusExtraTime);
}

void script_sliotar::DisplayWindSpeed() {
  signals::kWindDirection.Set(randomWind.x);
}

void script_sliotar::FaceGoalPosts() {
  if (generatedGoalPosts) transform().LookAt(generatedGoalPosts->transform().position());
}

// --- height meter --------------------------------------------------------------------------------

void script_sliotar::CycleAngle() {
  // Not clamped: the angle overshoots each end by one step before it turns.
  cycleAngle += strCountDirection == kUp ? kMeterStep : -kMeterStep;
  if (cycleAngle > static_cast<float>(intMaxCycleAngle)) strCountDirection = std::string(kDown);
  if (cycleAngle < 0.0f) strCountDirection = std::string(kUp);
  signals::kCycleAnglePercent.Set(cycleAngle / static_cast<float>(intMaxCycleAngle));
}

// --- statistics, reports, training counters ------------------------------------------------------

void script_sliotar::AddShot() {
  const std::optional<RecordMode> mode =
      RecordModeFor(GameManagerStatics::gameMode, signals::kLongRangeMode.Get());
  if (!mode) return;
  const signals::IntKey& shots =
      signals::RecordCount(RecordFamily::ShotsTaken, *mode, true);  // no sport suffix
  shots.Set(shots.Get() + 1);
}

ft::Routine script_sliotar::IncrementRunningData(std::string strGamesPlayed, std::string strShotsTaken,
                                                 std::string strPointsScored) {
  co_await RunningStatsIncrement::Report(std::move(strGamesPlayed), std::move(strShotsTaken),
                                         std::move(strPointsScored));
}

void script_sliotar::SetTrainingPrefs() {
  TrainingSteps::SetTrainingPrefs();
}
void script_sliotar::UpdateTrainingTapCompleted() {
  TrainingSteps::UpdateTrainingTapCompleted();
}
void script_sliotar::UpdateTrainingShotTaken() {
  TrainingSteps::UpdateTrainingShotTaken();
}

// --- raise ---------------------------------------------------------------------------------------

ft::Routine script_sliotar::WaitToMakeRiseTrue(double sec) {
  co_await ft::WaitForSeconds(sec);
  PlanePitchStatics::hasBeenRisen = true;
}

ft::Routine script_sliotar::WaitToMakeShotFalse(double sec) {
  co_await ft::WaitForSeconds(sec);
  PlanePitchStatics::hasBeenShot = false;
}

ft::Routine script_sliotar::WaitToAddForce(double sec) {
  co_await ft::WaitForSeconds(sec);
  if (!IsHurling()) co_return;  // a football stays on the ground
  if (rb_) rb_->AddForce(kLiftPush, ft::ForceMode::Force);
  if (ft::Animation* a = RotateAnimation()) a->Play(kRotateClip);
}

ft::Animation* script_sliotar::RotateAnimation() const {
  for (ft::Animation* a : gameObject()->GetComponentsInChildren<ft::Animation>(true))
    if (a->gameObject() != gameObject()) return a;
  return nullptr;
}

bool script_sliotar::TapFlag() {
  bool tap = false;
  if (ft::Input::GetKeyDown(ft::KeyCode::R)) {
    tap = true;
    touchCountStartOfUpdate = -1;
  }
  // The left sixth of the screen (the right sixth in the left-handed layout, where the meter then
  // stands) never raises the ball (whole-number division of the width), nor does a finger that went
  // down on the interface (a button, a panel, an advert over the game).
  const int sixth = ft::Screen::width() / 6;
  const bool leftHanded = signals::kLeftHanded.Get();
  for (const ft::Touch& t : ft::Input::touches())
    if (!ft::EventSystem::IsPointerOverUi(t.fingerId) &&
        (leftHanded ? t.position.x < static_cast<float>(ft::Screen::width() - sixth)
                    : t.position.x > static_cast<float>(sixth)))
      tap = true;
  return tap;
}

bool script_sliotar::RaiseAllowed(bool tapFlag) const {
  return ft::Input::touchCount() > touchCountStartOfUpdate && !raiseOnlyOnce &&
         GameManagerStatics::allowToRaise && !delayActiveAfterInstantiation &&
         signals::kGameIsPaused.IsExplicitlyFalse() &&
         signals::kSkippableAdIsBeingLoaded.IsExplicitlyFalse() && tapFlag;
}

void script_sliotar::Raise() {
  signals::kAllowTimedGameOver.Set(false);
  CancelInvoke("AngleHeightTick");
  raiseOnlyOnce = true;
  AddShot();
  if (rb_) rb_->freezeRotation = false;
  StartCoroutine(WaitToMakeRiseTrue(kRiseDelay));
  HurleyAnimationStatics::hasBeenRisen = true;
  UpdateTrainingTapCompleted();
  StartCoroutine(WaitToAddForce(kLiftDelay));
}

// --- frame update --------------------------------------------------------------------------------

void script_sliotar::Update() {
  TrainingFreeze();
  if (signals::kKillWind.Get() && constantForce_) constantForce_->force = ft::Vector3(0.0f);
  // A ball removed at the end of a timed game takes no more input.
  if (DestroyAtEndOfTimedGame()) return;
  if (RaiseAllowed(TapFlag())) Raise();
  dblFromGround = IsHurling() ? kHurlingFromGround : kFootballFromGround;
  if (ShotWindowOpen()) ShotWindow();
  dist = glm::distance(transform().position(), kDistanceOrigin);
}

void script_sliotar::TrainingFreeze() {
  if (!signals::kFreezeSliotarForTraining.Get() || !rb_ || rb_->velocity().y >= 0.0f) return;
  // The ball hangs at the top of its rise.
  signals::kFreezeSliotarForTraining.Set(false);
  rb_->SetVelocity(ft::Vector3(0.0f));
  rb_->useGravity = false;
  if (ft::Animation* a = RotateAnimation()) a->Stop(kRotateClip);
}

bool script_sliotar::ShotWindowOpen() const {
  // Compared at the position's own precision, so a ball at 0.2 m is not above 0.2 m.
  return !shootOnlyOnce && raiseOnlyOnce && PlanePitchStatics::hasBeenRisen &&
         transform().position().y > static_cast<float>(dblFromGround);
}

void script_sliotar::ShotWindow() {
  const bool keyboardStrike = ft::Input::GetKeyDown(ft::KeyCode::S);
  signals::kSliotarIsDead.Set(false);
  if (signals::kTrainingAllowsMiss.Get()) StartCoroutine(DestroyAfterXSecs());
  if (keyboardStrike) {
    KeyboardStrike();
  } else if (ft::Input::touchCount() > 0) {
    ReadTouch();
  }
  touchCountStartOfUpdate = ft::Input::touchCount();
}

void script_sliotar::ReadTouch() {
  const ft::Touch t = ft::Input::GetTouch(0);
  if (ft::EventSystem::IsPointerOverUi(t.fingerId)) return;  // a press on the interface, not a swipe
  switch (t.phase) {
    case ft::TouchPhase::Began:
      couldBeSwipe = true;
      startTime = ft::Time::time();
      break;
    case ft::TouchPhase::Moved:
      // The start point is the first move seen in the window; it stays for the rest of the ball.
      if (startPos == ft::Vector2(0.0f)) startPos = t.position;
      if (std::abs(t.position.y - startPos.y) <= comfortZone)
        endPos = t.position;
      else
        couldBeSwipe = false;
      break;
    case ft::TouchPhase::Stationary:
      couldBeSwipe = false;
      break;
    case ft::TouchPhase::Ended:
      Swipe(t.position);
      break;
    case ft::TouchPhase::Canceled:
      break;
  }
}

// --- swipe and strike ----------------------------------------------------------------------------

void script_sliotar::Swipe(ft::Vector2 touchPosition) {
  endPos = touchPosition;
  const float length = glm::distance(startPos, endPos);
  if (ShotMath::IsForward(startPos, endPos)) {
    swipeAngle = ShotMath::SwipeAngle(startPos, endPos);
    ft::Debug::Log("Swipe Angle : " + Number(swipeAngle));
    swipeAngle = ShotMath::ClampSwipeAngle(swipeAngle);
    ft::Debug::Log("Modified Swipe Angle : " + Number(swipeAngle));
    shootOnlyOnce = true;
    // Pitch about the own right axis, then yaw about the own up axis: rotation * yaw * pitch.
    transform().Rotate(ft::Vector3(cycleAngle, swipeAngle, 0.0f), ft::Space::Self);
    Strike();
    boolShotHasBeenTaken = true;
    StartCoroutine(IncrementRunningData("0", "1", "0"));
    UpdateTrainingShotTaken();
    AfterStrike();
  } else {
    // Refused; the window stays open for another swipe.
    ft::Debug::Log("You can't shoot backwards!!!");
  }
  if (couldBeSwipe && ft::Time::time() - startTime < maxSwipeTime && length > minSwipeDist)
    ft::Debug::Log("ok");
}

void script_sliotar::KeyboardStrike() {
  shootOnlyOnce = true;
  const bool firstShotTaken = signals::TrainingStepFlag(1, TrainingStep::ShotTaken).Get();
  transform().Rotate(ft::Vector3(firstShotTaken ? cycleAngle : kKeyboardPitch, 0.0f, 0.0f), ft::Space::Self);
  Strike();
  StartCoroutine(IncrementRunningData("0", "1", "0"));
  UpdateTrainingShotTaken();
  boolShotHasBeenTaken = true;
  AfterStrike();
}

void script_sliotar::Strike() {
  HurleyAnimationStatics::hasBeenHit = true;
  BootAnimationStatics::SetHasBeenHit(true);
  if (!rb_) return;
  // The push is taken in the ball's own frame now, before the after-strike turn.
  const ft::Vector3 push = ShotMath::StrikePush(forceUpward, forceForward, IsHurling());
  rb_->AddForce(transform().TransformDirection(push), ft::ForceMode::Force);
  rb_->useGravity = true;
}

void script_sliotar::AfterStrike() {
  if (ft::GameObject* o = scene().FindWithTag(IsHurling() ? kPuckTag : kKickTag))
    if (auto* audio = o->GetComponent<ft::AudioSource>()) audio->Play();
  transform().Rotate(ft::Vector3(0.0f, -shootAngle, 0.0f), ft::Space::Self);
  const bool hurlingKey = game::IsHurling(signals::kHurlingOrFootball.Get());
  const float w = hurlingKey ? randomWind.x : kFootballWindScale * randomWind.x;
  if (constantForce_) constantForce_->force = ft::Vector3(w, 0.0f, 0.0f);
}

}  // namespace game
