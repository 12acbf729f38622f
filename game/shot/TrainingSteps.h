#pragma once
// The tutorial's step counters that every ball advances, in every game mode: a placed ball, an
// accepted tap and a strike each mark one more step done. While a tutorial objective is waiting to
// be met, nothing advances, so the step repeats with new balls.

namespace game {

class TrainingSteps {
 public:
  // At a ball's set-up: every step whose shot is taken marks the next step's ball as placed.
  static void SetTrainingPrefs();
  // At an accepted tap: one more tap step done.
  static void UpdateTrainingTapCompleted();
  // At a strike: one more shot step done.
  static void UpdateTrainingShotTaken();

 private:
  static bool ObjectiveWaiting();
};

}  // namespace game
