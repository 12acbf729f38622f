#include "game/shot/TrainingSteps.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

bool IsYes(int step, TrainingStep kind) {
  return ft::Prefs::GetString(TrainingStepKey(step, kind)) == flags::kYes;
}
void SetYes(int step, TrainingStep kind) {
  ft::Prefs::SetString(TrainingStepKey(step, kind), flags::kYes);
}

// Walks the steps from the ninth down to the first, so that each call adds exactly one "YES".
void ShiftUp(TrainingStep kind) {
  for (int n = kTrainingStepCount - 1; n >= 1; --n)
    if (IsYes(n, kind)) SetYes(n + 1, kind);
}

}  // namespace

bool TrainingSteps::ObjectiveWaiting() {
  for (std::string_view key : {keys::kTrainingPointObjectiveStatus, keys::kTrainingGoalObjectiveStatus,
                               keys::kTrainingGoalkeeperObjectiveStatus})
    if (ft::Prefs::GetString(key) == values::kObjectiveWaiting) return true;
  return false;
}

void TrainingSteps::SetTrainingPrefs() {
  if (ObjectiveWaiting()) return;
  for (int n = 1; n < kTrainingStepCount; ++n)
    if (IsYes(n, TrainingStep::ShotTaken)) SetYes(n + 1, TrainingStep::SliotarPlaced);
}

void TrainingSteps::UpdateTrainingTapCompleted() {
  if (ObjectiveWaiting()) return;
  ShiftUp(TrainingStep::TapCompleted);
  SetYes(1, TrainingStep::TapCompleted);
}

void TrainingSteps::UpdateTrainingShotTaken() {
  if (ObjectiveWaiting()) return;
  ShiftUp(TrainingStep::ShotTaken);
  if (ft::Prefs::GetString(TrainingStepKey(1, TrainingStep::ShotTaken)) == flags::kNo)
    SetYes(1, TrainingStep::ShotTaken);
}

}  // namespace game
