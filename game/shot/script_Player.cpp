#include "game/shot/script_Player.h"

#include "engine/device/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/shot/PlacementZone.h"

namespace game {

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";
constexpr std::string_view kBonusTag = "bonusTag";

// Where a bonus mark may appear: beside the goal, in the air, just behind the line.
constexpr float kBonusXMin = 12.0f, kBonusXMax = 14.2f;
constexpr float kBonusYMin = 4.6f, kBonusYMax = 18.6f;
constexpr float kBonusZ = 0.4f;

// The camera's offset from the ball in its own axes once it looks at the goal: up and back.
constexpr ft::Vector3 kCameraOffsetHurling{0.0f, 0.57f, -1.1f};
constexpr ft::Vector3 kCameraOffsetFootball{0.0f, 0.9f, -1.75f};

}  // namespace

void script_Player::ResetStatics() {
  shotNumber = 0;
  boolSliotarAlreadyInPlay = false;
  fltSliotarX = 0.0f;
  fltSliotarZ = 0.0f;
}

void script_Player::Start() {
  SetHurlingOrFootball();
  if (!IsHurling() && objHurley) objHurley->SetActive(false);
  StartFunction();
}

void script_Player::StartFunction() {
  shotNumber = 0;
  boolSliotarAlreadyInPlay = false;
  signals::kSliotarIsInPlay.Set(false);
  signals::kSliotarIsDead.Set(false);
  // The first step of the placement runs here, so a bonus left in the store from an earlier game
  // still applies to the first ball.
  StartCoroutine(ResetSliotar());
  signals::kGoalkeeperHasBeenReset.Set(false);
  signals::kBonusAchieved.Set(flags::kEmpty);
}

ft::Routine script_Player::ResetSliotar() {
  strGameMode = signals::kSelectedGameMode.Get();
  if (!signals::kSliotarIsInPlay.IsExplicitlyFalse()) co_return;  // a ball is already in play
  signals::kSliotarIsInPlay.Set(true);
  boolSliotarAlreadyInPlay = true;
  if (!generatedSliotar) {
    ft::Debug::Log("The ball template (generatedSliotar) must be assigned to the placement component");
    co_return;
  }
  IncrementBallsPlaced();
  ChooseZone();

  const std::string bonus = signals::kBonusAchieved.Get();
  const bool training = strGameMode == modes::kTraining;
  if (bonus == values::kBonusPenalty)
    DestroyPreviousBonusMarks();
  else if (!training)
    PlaceBonus();

  // Both draws are made for every ball, the fixed spots included, so the random sequence does not
  // depend on the kind of ball.
  float x = ft::Random::Range(xLeft, xRight);
  float z = ft::Random::Range(zTop, zBot);
  boolPenaltyAwarded = bonus == values::kBonusPenalty;
  if (boolPenaltyAwarded) z = PlacementZone::kPenaltyZ;
  if (boolPenaltyAwarded || training) x = PlacementZone::kFixedSpotX;
  if (training) z = PlacementZone::kTrainingZ;
  const float y = PlacementZone::BallHeight(game::IsHurling(signals::kHurlingOrFootball.Get()));
  const ft::Vector3 spot{x, y, z};

  instantiatedTransform = scene().Instantiate(generatedSliotar, spot, transform().rotation());

  signals::kResetGoalkeeper.Set(true);
  signals::kResetUmpireLeft.Set(true);
  signals::kResetUmpireRight.Set(true);
  signals::kCurrentSliotarX.Set(x);
  signals::kCurrentSliotarZ.Set(z);
  fltSliotarX = x;
  fltSliotarZ = z;
  MoveCamera(spot);
  signals::kGoalkeeperHasBeenReset.Set(false);
  co_await ft::WaitForSeconds(0.5);
}

void script_Player::SetHurlingOrFootball() {
  strHurlingOrFootball =
      std::string(game::IsHurling(signals::kHurlingOrFootball.Get()) ? modes::kHurling : modes::kFootball);
}

void script_Player::ChooseZone() {
  SetHurlingOrFootball();
  const int n = shotNumber;
  shotNumber = n + 1;
  const Zone zone = PlacementZone::ForShot(n, IsHurling(), signals::kLongRangeMode.Get());
  xLeft = zone.xLeft;
  xRight = zone.xRight;
  zTop = zone.zTop;
  zBot = zone.zBot;
}

void script_Player::IncrementBallsPlaced() {
  signals::kOrbeckBallsPlaced.Set(signals::kOrbeckBallsPlaced.Get() + 1);
}

void script_Player::PlaceBonus() {
  DestroyPreviousBonusMarks();
  if (!bonusMarkTemplate) return;
  const float x = ft::Random::Range(kBonusXMin, kBonusXMax);
  const float y = ft::Random::Range(kBonusYMin, kBonusYMax);
  instantiatedObject = scene().Instantiate(bonusMarkTemplate, {x, y, kBonusZ}, transform().rotation());
}

void script_Player::DestroyPreviousBonusMarks() {
  for (ft::GameObject* mark : scene().FindGameObjectsWithTag(kBonusTag)) scene().Destroy(mark);
}

void script_Player::MoveCamera(ft::Vector3 sliotarPosition) {
  ft::GameObject* camera = scene().FindWithTag(kMainCameraTag);
  if (!camera) return;
  ft::Transform& t = camera->transform();
  t.SetLocalPosition(sliotarPosition);
  if (generatedGoalPosts) t.LookAt(generatedGoalPosts->transform().position());
  t.Translate(IsHurling() ? kCameraOffsetHurling : kCameraOffsetFootball, ft::Space::Self);
}

void script_Player::Update() {
  if (signals::kRestartPlayer.Take()) {
    StartFunction();
    return;
  }
  if (signals::kGoalkeeperHasBeenReset.IsExplicitlyFalse()) {
    signals::kGoalkeeperHasBeenReset.Set(true);
    FollowUp();
  }
}

void script_Player::FollowUp() {
  if (objTextDist) {
    if (auto* label = objTextDist->GetComponent<ft::Text>())
      label->text = "DIST: " + std::to_string(signals::kDistance.Get()) + "m";
  }
  if (ft::GameObject* keeper = goalkeeperObject.get()) {
    ft::Transform& t = keeper->transform();
    t.LookAt({fltSliotarX, kGoalkeeperLookHeight, fltSliotarZ});
    // The new ball's set-up has already cleared a "PENALTY!" bonus by now (its start hook runs
    // before this frame update), so the placement's own record of the penalty decides the depth.
    ft::Vector3 p = t.position();
    p.z = boolPenaltyAwarded ? kGoalkeeperPenaltyZ : kGoalkeeperZ;
    t.SetPosition(p);
    if (signals::kBonusAchieved.Is(values::kBonusNoGoalkeeper)) {
      keeper->SetActive(false);
      signals::kBonusAchieved.Set(flags::kEmpty);
    } else if (!keeper->activeSelf() && strGameMode != modes::kTraining) {
      keeper->SetActive(true);
      signals::kBonusAchieved.Set(flags::kEmpty);
    }
  }
  if (ObjClothCollider) ObjClothCollider->transform().SetPosition(kClothColliderRest);
}

}  // namespace game
