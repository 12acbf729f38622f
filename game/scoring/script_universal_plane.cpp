#include "game/scoring/script_universal_plane.h"

#include <charconv>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/Records.h"
#include "game/core/script_game_manager.h"
#include "game/scoring/PlaneSteps.h"
#include "game/shot/script_sliotar.h"

namespace game {

namespace {

constexpr std::string_view kSliotarTag = "sliotar";
constexpr std::string_view kClothColliderTag = "clothcollider";
constexpr std::string_view kGameOverText = "GAME OVER";
constexpr std::string_view kCannotConnectText = "Cannot Connect To Leaderboard";

enum Sound { kPointSound = 0, kWideSound = 1, kGoalSound = 2 };

// A training objective that waits for this score is met.
void MeetObjective(const signals::ObjectiveStatus& objective) {
  if (objective.Is(signals::Objective::Waiting)) objective.Set(signals::Objective::Yes);
}

// In training a verdict shows only while its objective is waiting or met.
bool ObjectiveShows(const signals::ObjectiveStatus& objective) {
  return objective.Is(signals::Objective::Waiting) || objective.Is(signals::Objective::Yes);
}

}  // namespace

script_universal_plane::Verdict script_universal_plane::Judge(double x, double y) {
  if (x > kRightPostX) return Verdict::WideRight;
  if (x < kLeftPostX) return Verdict::WideLeft;
  return y <= kCrossbarY ? Verdict::Goal : Verdict::Point;
}

ft::Vector3 script_universal_plane::BackToGoalLine(ft::Vector3 point, ft::Vector3 velocity) {
  if (velocity.z <= 0.0f || point.z <= kGoalLineZ) return point;
  return point - velocity * ((point.z - kGoalLineZ) / velocity.z);
}

float script_universal_plane::FrontFaceZ() const {
  const auto* box = gameObject()->GetComponent<ft::BoxCollider>();
  if (!box) return transform().position().z;
  return transform().TransformPoint(box->center - ft::Vector3(0.0f, 0.0f, box->size.z / 2.0f)).z;
}

double script_universal_plane::Hundredths(float worldUnits) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, worldUnits);
  double v = 0.0;
  std::from_chars(buf, written.ptr, v);
  return v * 100.0;
}

std::string script_universal_plane::NoticeText(int rank) {
  return rank == 1 ? std::string("Top Score Today!") : "Top " + std::to_string(rank) + " Today!";
}

void script_universal_plane::Awake() {
  RegisterOperation("AddWideToStats", [this] { AddWideToStats(); });
  RegisterOperation("GetTopScores", [this] { GetTopScores(); });
}

void script_universal_plane::Start() {
  StartFunction();
}

void script_universal_plane::Update() {
  if (signals::kRestartUniversalPlane.Take()) StartFunction();
}

void script_universal_plane::StartFunction() {
  plane_steps::SetActive(objAchievementBackground, false);
  boolUniversalPlaneHasBeenHit = false;
  plane_steps::SetLabel(objTopScoreTextInfo, "");
  if (!signals::kThisIsMultiplayer.Get()) plane_steps::SetActive(objTopScoreTextInfo, true);
  plane_steps::SetActive(objTopScoreBackgroundImage, false);
  intCurrentRunningScore = 0;
  boolLeaderboardAlreadyDisplayedPos.fill(false);
  signals::kRunningScoreGoal.Set(0);
  signals::kRunningScorePoints.Set(0);
  signals::kCurrentScore.Set(0);
  signals::kAllowToPostScore.Set(false);
}

void script_universal_plane::OnTriggerEnter(ft::Collider* other) {
  StartCoroutine(HandleSliotarTrigger(other));
}

ft::Routine script_universal_plane::HandleSliotarTrigger(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(kSliotarTag)) co_return;
  ft::Ref<ft::GameObject> ball = other->gameObject();
  // Every ball that reaches the plane stops its life timers and its wind, judged or not.
  signals::kSliotarIsDead.Set(true);
  signals::kKillWind.Set(true);
  if (auto* shot = ball->GetComponent<script_sliotar>()) shot->ReachedScoringPlane();
  // A ball that comes back across the line (off the net, or rolling back) has had its verdict.
  if (lastJudgedBall_ == ball.get()) co_return;
  if (!plane_steps::LabelText(objTextInfo).empty() || boolUniversalPlaneHasBeenHit) {
    // A verdict or miss is on screen: this ball is not judged, and its timers have ended, so nothing
    // else would remove it; it goes as a judged ball does.
    if (!ball->isDestroying()) scene().Destroy(ball.get(), kRemoveBallAfter);
    co_return;
  }
  lastJudgedBall_ = ball;
  // A life timer may have asked for this ball's removal in the frame before it got here: the plane
  // settles it now, so the pitch plane must not also count it a miss.
  signals::kSliotarCanBeDestroyedAfterXSecs.Set(false);

  const ft::Vector3 entry = ball->transform().position();
  ft::Vector3 crossing = entry;
  // The path's direction as it crossed, before the net or anything behind the line turns it.
  auto* entryBody = ball->GetComponent<ft::Rigidbody>();
  const ft::Vector3 entryVelocity = entryBody ? entryBody->velocity() : ft::Vector3(0.0f);
  if (generatedMarker) {
    instantiatedObject =
        scene().Instantiate(generatedMarker, entry, ft::EulerToQuaternion({90.0f, 0.0f, 0.0f}));
  }
  boolUniversalPlaneHasBeenHit = true;
  if (entryBody) entryBody->drag = kDragAfterEntry;

  // The precise crossing from the ball's raycast; the entry position stands when none comes.
  for (int j = 0; j < kRaycastChecks; ++j) {
    if (signals::kRaycastHasFoundPoint.Get()) {
      crossing = {signals::kRaycastX.Get(), signals::kRaycastY.Get(), FrontFaceZ()};
      break;
    }
    co_await ft::WaitForSeconds(kRaycastCheckPeriod);
  }
  // The plane lies just behind the line; the crossing is judged on the line itself.
  crossing = BackToGoalLine(crossing, entryVelocity);
  x = Hundredths(crossing.x);
  y = Hundredths(crossing.y);

  const int i = signals::kRunningScorePoints.Get();
  const int g = signals::kRunningScoreGoal.Get();
  const bool training = plane_steps::InTraining();

  switch (const Verdict verdict = Judge(x, y)) {
    case Verdict::WideLeft:
    case Verdict::WideRight:
      ShowVerdict("WIDE!", kWideSound, ObjectiveShows(signals::kTrainingPointObjectiveStatus));
      if (!training) {
        signals::kUmpireAction.Set(verdict == Verdict::WideRight ? values::kUmpireWideRight
                                                                 : values::kUmpireWideLeft);
      }
      StartCoroutine(HideTextAfterWait());
      AddWideToStats();
      StartCoroutine(LoseLife());
      StartCoroutine(ResetSliotar(ball));
      co_return;

    case Verdict::Goal:
      MeetObjective(signals::kTrainingGoalObjectiveStatus);
      MeetObjective(signals::kTrainingGoalkeeperObjectiveStatus);
      if (ball) ReachGoalNet(ball.get());
      signals::kRunningScoreGoal.Set(g + 1);
      StartCoroutine(HideTextAfterWait());
      ShowVerdict("GOAL!", kGoalSound, ObjectiveShows(signals::kTrainingGoalObjectiveStatus));
      if (!training) {
        signals::kUmpireAction.Set(values::kUmpireGoal);
        signals::kUmpireActionRight.Set(values::kUmpireNod);
      }
      AddScoreToStats(3);
      if (script_game_manager* gm = plane_steps::GameManagerOf(gameManagerScript))
        gm->AddScore(values::kScoreGoal);
      co_await ft::WaitForSeconds(kGoalNetFollow);
      ReleaseGoalNet();
      StartCoroutine(ResetSliotar(ball));
      co_return;

    case Verdict::Point: {
      // A ball placed after a "DOUBLE POINTS!" mark was hit carries the doubling itself.
      const auto* shot = ball ? ball->GetComponent<script_sliotar>() : nullptr;
      const bool doubled = shot && shot->doublePoints;
      MeetObjective(signals::kTrainingPointObjectiveStatus);
      ShowVerdict("POINT!", kPointSound, ObjectiveShows(signals::kTrainingPointObjectiveStatus));
      if (!training) {
        signals::kUmpireAction.Set(values::kUmpirePoint);
        signals::kFlagAction.Set(values::kFlagPoint);
        signals::kUmpireActionLeft.Set(values::kUmpireNod);
      }
      StartCoroutine(HideTextAfterWait());
      co_await ft::WaitForSeconds(kPointDelay);
      const int points = doubled ? 2 : 1;
      AddScoreToStats(points);
      if (script_game_manager* gm = plane_steps::GameManagerOf(gameManagerScript))
        gm->AddScore(doubled ? values::kScorePointx2 : values::kScorePoint);
      signals::kRunningScorePoints.Set(i + points);
      StartCoroutine(ResetSliotar(ball));
      co_return;
    }
  }
}

void script_universal_plane::ShowVerdict(std::string_view text, int sound, bool trainingShows) {
  if (plane_steps::InTraining()) {
    if (trainingShows) plane_steps::SetLabel(objTextInfo, text);
    return;
  }
  PlaySound(sound);
  plane_steps::SetLabel(objTextInfo, text);
}

void script_universal_plane::PlaySound(int index) {
  if (ft::AudioSource* source = arrAudioSource[static_cast<size_t>(index)].get()) source->Play();
}

void script_universal_plane::ReachGoalNet(ft::GameObject* ball) {
  if (clothcollider) clothcollider->transform().SetPosition(ball->transform().position());
  if (ft::GameObject* net = scene().FindWithTag(kClothColliderTag)) {
    net->transform().SetParent(&ball->transform(), true);
    netOnBall_ = net;
  }
}

void script_universal_plane::ReleaseGoalNet() {
  // The net stays where the ball took it; a net already gone (with its ball) is ignored.
  if (netOnBall_) netOnBall_->transform().SetParent(nullptr, true);
  netOnBall_ = nullptr;
}

ft::Routine script_universal_plane::HideTextAfterWait() {
  co_await ft::WaitForSeconds(kVerdictShown);
  if (plane_steps::LabelText(objTextInfo) != kGameOverText) plane_steps::SetLabel(objTextInfo, "");
  boolUniversalPlaneHasBeenHit = false;
}

ft::Routine script_universal_plane::LoseLife() {
  if (GameManagerStatics::hasScored) co_return;
  plane_steps::StartLoseLife(gameManagerScript);
  co_await ft::WaitForSeconds(kAfterLoseLife);
}

ft::Routine script_universal_plane::ResetSliotar(ft::Ref<ft::GameObject> ball) {
  if (plane_steps::LabelText(objTextInfo) == kGameOverText) co_return;
  if (!PlanePitchStatics::hasBeenRisen) co_return;  // no raised ball is being finished
  PlanePitchStatics::hasBeenRisen = false;
  GameManagerStatics::SetHasScored(false);
  signals::kSliotarIsInPlay.Set(false);
  if (ball && !ball->isDestroying()) scene().Destroy(ball.get(), kRemoveBallAfter);
  co_await ft::WaitForSeconds(kNextBallAfter);

  // While the extra-life offer is open the time scale is 0 and these waits stand still.
  signals::OfferAnswer answer = signals::kExtraLifeRequested.Get();
  while (answer == signals::OfferAnswer::Waiting) {
    answer = signals::kExtraLifeRequested.Get();
    co_await ft::WaitForSeconds(kOfferPoll);
  }
  if (answer == signals::OfferAnswer::Yes) {
    co_await ft::WaitForSeconds(kAfterExtraLife);
    plane_steps::ResumeWithExtraLife(playerScript, objTextInfo, objPanelAds, objPauseButton);
    co_return;
  }
  if (GameManagerStatics::lives > 0) plane_steps::StartNextBall(playerScript);
}

void script_universal_plane::AddWideToStats() {
  Records::AddWide();
}

void script_universal_plane::AddScoreToStats(int intPointsToAdd) {
  Records::AddPoints(intPointsToAdd);
  GetTopScores();
  intCurrentRunningScore += intPointsToAdd;
  if (signals::kThisIsMultiplayer.IsExplicitlyFalse()) CheckIfScoreIsInTop(intCurrentRunningScore);
}

void script_universal_plane::GetTopScores() {
  for (size_t r = 0; r < kRankCount; ++r) intPos[r] = signals::LeaderboardPos(kLeaderboardRanks[r]).Get();
}

void script_universal_plane::CheckIfScoreIsInTop(int s) {
  if (plane_steps::InTraining()) return;
  if (signals::kCannotConnectToLeaderboard.Get()) {
    plane_steps::SetLabel(objTopScoreTextInfo, kCannotConnectText);
    return;
  }
  // Best rank first: once a rank has been announced no worse rank is announced again.
  for (size_t r = 0; r < kRankCount; ++r) {
    if (boolLeaderboardAlreadyDisplayedPos[r]) return;
    if (s > intPos[r]) {
      ShowNotice(NoticeText(kLeaderboardRanks[r]));
      boolLeaderboardAlreadyDisplayedPos[r] = true;
      return;
    }
  }
}

void script_universal_plane::ShowNotice(std::string_view text) {
  plane_steps::SetLabel(objTopScoreTextInfo, text);
  if (auto* animation = objTopScoreTextInfo ? objTopScoreTextInfo->GetComponent<ft::Animation>() : nullptr)
    animation->Play();
  plane_steps::SetActive(objTopScoreBackgroundImage, true);
}

}  // namespace game
