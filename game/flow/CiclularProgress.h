#pragma once
// The radial indicator of the timed game, on the object whose renderer's material has "_Progress"
// (0 empty ring, 1 full). It fills over the 60 s a step a second, from its own start (not the
// clock's count), steps back 10 once for each "seconds have been added", and fills the last quarter
// again when the 15 extra seconds are granted. Restart request: "Restart CircularProgress".
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace ft {
class Material;
}

namespace game {

class CiclularProgress : public ft::Component {
 public:
  float i = 0.0f;  // the step counter, 0 to 60
  ft::RoutineHandle fillRoutine;

  static constexpr float kEmpty = 0.047f;
  static constexpr float kStepsPerRing = 65.0f;
  static constexpr float kLastStep = 60.0f;
  static constexpr float kExtraStart = 45.0f;
  static constexpr float kBonusSteps = 10.0f;

  void Start() override { StartFunction(); }
  void Update() override;

  void StartFunction();
  ft::Routine RadialProgress() { return Fill(0.0f); }
  ft::Routine RadialProgressExtra15Secs() { return Fill(kExtraStart); }
  // The ring's value now.
  float Progress() const;

 private:
  ft::Routine Fill(float from);
  void SetProgress(float value);
  ft::Material* RingMaterial() const;
};

}  // namespace game
