/*
 * Keeps the tutorial's progress as rows of flags, one row per kind, filled from step 1 upwards. A
 * tap or strike shifts its row up by one, and a placed ball copies the shot row one step ahead
 * into the placed row. A waiting objective blocks all three.
 */
#include "game/shot/TrainingSteps.h"

#include "game/core/GameSignals.h"

namespace game {

namespace {

bool IsYes(int step, TrainingStep kind) {
  return signals::TrainingStepFlag(step, kind).Get();
}
void SetYes(int step, TrainingStep kind) {
  signals::TrainingStepFlag(step, kind).Set(true);
}

// Walks the steps from the ninth down to the first, so that each call adds exactly one "YES".
void ShiftUp(TrainingStep kind) {
  // With steps 1 and 2 set, n = 2 sets step 3 and n = 1 sets step 2 again. Counting upwards, step
  // 1 would spread through the whole row in one call.
  for (int n = kTrainingStepCount - 1; n >= 1; --n)
    if (IsYes(n, kind)) SetYes(n + 1, kind);
}

}  // namespace

bool TrainingSteps::ObjectiveWaiting() {
  for (const auto* objective :
       {&signals::kTrainingPointObjectiveStatus, &signals::kTrainingGoalObjectiveStatus,
        &signals::kTrainingGoalkeeperObjectiveStatus})
    if (objective->Is(signals::Objective::Waiting)) return true;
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
  if (signals::TrainingStepFlag(1, TrainingStep::ShotTaken).IsExplicitlyFalse())
    SetYes(1, TrainingStep::ShotTaken);
}

}  // namespace game
