#include "game/officials/scriptGoalkeeper.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {

constexpr float kGoalLineZ = 0.0f;

// Row by row, column by column: the animator's booleans.
constexpr std::array<std::array<std::string_view, scriptGoalkeeper::kColumns>, scriptGoalkeeper::kRows>
    kZoneParameters{{
        {"LowLeftFarParam", "LowLeftNearParam", "LowCenterParam", "LowRightNearParam", "LowRightFarParam"},
        {"MiddleLeftFarParam", "MiddleLeftNearParam", "MiddleCenterParam", "MiddleRightNearParam",
         "MiddleRightFarParam"},
        {"HighLeftFarParam", "HighLeftNearParam", "HighCenterParam", "HighRightNearParam",
         "HighRightFarParam"},
    }};

}  // namespace

scriptGoalkeeper::Column scriptGoalkeeper::ColumnOf(double x200) {
  if (x200 < -30.0) return Column::LeftFar;
  if (x200 < -11.0) return Column::LeftNear;
  if (x200 < 17.0) return Column::Centre;
  if (x200 < 30.0) return Column::RightNear;
  return Column::RightFar;
}

scriptGoalkeeper::Row scriptGoalkeeper::RowOf(double y200) {
  if (y200 < -60.0) return Row::Low;
  if (y200 < 0.0) return Row::Middle;
  return Row::High;
}

std::string_view scriptGoalkeeper::ZoneParameter(Column column, Row row) {
  return kZoneParameters[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

ft::Vector3 scriptGoalkeeper::GoalLineCrossing(ft::Vector3 position, ft::Vector3 velocity,
                                               ft::Vector3 gravity) {
  if (velocity.z <= 0.0f || position.z >= kGoalLineZ) return position;
  const float t = (kGoalLineZ - position.z) / velocity.z;
  return position + velocity * t + 0.5f * gravity * (t * t);
}

void scriptGoalkeeper::Start() {
  anim = gameObject()->GetComponent<ft::Animator>();
}

void scriptGoalkeeper::Update() {
  if (!signals::kResetGoalkeeper.Take()) return;
  ResetSaves();
  transform().SetLocalRotation(ft::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));  // facing the new ball again
}

void scriptGoalkeeper::ResetSaves() {
  ft::Animator* a = anim.get();
  if (!a) return;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r)
      a->SetBool(std::string(ZoneParameter(static_cast<Column>(c), static_cast<Row>(r))), false);
  a->SetInteger(std::string(kSavingParameter), 0);
}

void scriptGoalkeeper::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(names::tags::kSliotar)) return;
  StartCoroutine(ChooseSave(other->gameObject()));
}

ft::Routine scriptGoalkeeper::ChooseSave(ft::Ref<ft::GameObject> ball) {
  co_await ft::WaitForSeconds(kChoiceDelay);
  // The ball may have been ended meanwhile.
  if (!ball || ball->isDestroying()) co_return;
  ft::GameObject* marker = sliotarLocationObject.get();
  ft::Animator* a = anim.get();
  if (!marker || !a) co_return;

  // The wind stops now, so the ball flies on under gravity alone: the marker takes the point where
  // it will cross the line, which is where the keeper must reach.
  ft::Vector3 at = ball->transform().position();
  if (auto* body = ball->GetComponent<ft::Rigidbody>())
    at =
        GoalLineCrossing(at, body->velocity(), body->useGravity ? ft::Physics::gravity() : ft::Vector3(0.0f));
  marker->transform().SetPosition(at);
  const ft::Vector3 local = marker->transform().localPosition();
  const Column column = ColumnOf(static_cast<double>(local.x) * 200.0);
  const Row row = RowOf(static_cast<double>(local.y) * 200.0);

  // The keeper squares up to the goal line, so that it dives along the line, not across it.
  transform().SetEulerAngles(kSquareToTheLine);
  // A ball that re-enters the volume chooses again: only the latest zone stays set.
  ResetSaves();
  a->SetBool(std::string(ZoneParameter(column, row)), true);
  a->SetInteger(std::string(kSavingParameter), 1);
  signals::kKillWind.Set(true);
  sliotarTransform = ball;
}

}  // namespace game
