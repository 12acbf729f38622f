#pragma once
// The training tutorial's sequencer. The ball advances the step counters (taps, strikes, balls
// placed); once per step this shows the step's message and brings in its part of the game (the
// height meter, the wind, the goal and the point area, the goal area, the goalkeeper), or hides the
// message. Three objectives hold the tutorial at a step until the scoring plane reports them met.
// Present in every mode; outside training it only hides the training objects and lets every ball
// run out its life ("TrainingAllowsMiss").
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class scriptNextTrainingMessage : public ft::Component {
 public:
  // Scene data, in declaration order.
  ft::Ref<ft::GameObject> txtTrainingText;        // the message label
  ft::Ref<ft::GameObject> txtDebugText;           // not used by the tutorial
  ft::Ref<ft::GameObject> pnlTrainingText;        // the message panel
  ft::Ref<ft::GameObject> pnlHeight;              // the height meter, with an animation
  ft::Ref<ft::GameObject> pnlWind;                // the wind read-out, with an animation
  ft::Ref<ft::GameObject> pnlGoalWideMissText;    // the verdict label
  ft::Ref<ft::GameObject> ObjGoalposts;           // the goal: only its visuals are switched
  ft::Ref<ft::GameObject> ObjUniversalPlane;      // not used by the tutorial
  ft::Ref<ft::GameObject> ObjTopScoreBackground;  // behind the top-score read-out
  ft::Ref<ft::GameObject> ObjGoalkeeper;
  ft::Ref<ft::GameObject> ObjTrainingPointArea;  // target above the bar
  ft::Ref<ft::GameObject> ObjTrainingGoalArea;   // target inside the goal
  ft::Ref<ft::GameObject> ObjTrainingSliotars;   // the training balls display
  // One-shot flags of the steps, indexed by step - 1.
  std::array<bool, 10> tapDone{};
  std::array<bool, 10> shotDone{};
  std::array<bool, 10> sliotarPlaced{};

  void Start() override;
  void Update() override;

  void StartFunction();
  // Every tutorial key back to "NO".
  static void ResetTutorialKeys();
  void SetObjectsToFalseForTraining();
  // Each of the first eight taps hides the message once.
  void TapDoneSoRaiseAndFreeze();

  // What a target of a step is.
  enum class Target { Height, Wind, Goalposts, PointArea, GoalArea, VerdictText, Goalkeeper };

 private:
  void RunSteps();
  void SetTarget(Target target, bool on);
  void Show(const char* message);
  void HidePanel();
};

}  // namespace game
