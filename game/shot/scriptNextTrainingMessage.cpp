/*
 * Polls the stored step flags each frame and fires the matching rows of a step table. A row
 * switches scene objects, shows or hides the message, and may set an objective waiting, which
 * stops TrainingSteps from advancing the flags. The done arrays remember what has already fired,
 * and a restart request clears them together with the stored flags.
 */
#include "game/shot/scriptNextTrainingMessage.h"

#include <initializer_list>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {

using Target = scriptNextTrainingMessage::Target;
using signals::ObjectiveStatus;

// One object a step turns on or off as it fires; objects a row does not list keep their state.
struct Switch {
  Target target;
  bool on;
};

// One step of the tutorial: it fires once, when its counter reads "YES" and the counter that ends
// it still reads "NO".
struct StepRow {
  bool placedRow;  // a "ball N placed" row (else "shot N taken")
  int step;        // N
  TrainingStep untilKind;
  int untilStep;
  const char* hurling;  // the message shown, or null to hide it
  const char* football;
  std::initializer_list<Switch> switches;
  const ObjectiveStatus* waitFor;  // the objective the step then waits for
};

constexpr TrainingStep kPlaced = TrainingStep::SliotarPlaced, kShot = TrainingStep::ShotTaken;

// Rows run in table order, so when several fire in one frame the last one decides the message.
// There is no row for ball 1: its panel is opened by SetObjectsToFalseForTraining with the text
// the label already holds.
const StepRow kSteps[] = {
    {false, 1, kPlaced, 2, nullptr, nullptr, {}, nullptr},
    {true,
     2,
     kShot,
     2,
     "Tap to set the Shot Height Meter",
     "Tap to set the Shot Height Meter",
     {{Target::Height, true}},
     nullptr},
    {false, 2, kPlaced, 3, nullptr, nullptr, {}, nullptr},
    {true,
     3,
     kShot,
     4,
     "Tap to rise again. Watch the wind direction!",
     "Tap to set the shot again. Watch the wind direction!",
     {{Target::Wind, true}},
     nullptr},
    {false, 3, kPlaced, 4, nullptr, nullptr, {}, nullptr},
    {true,
     4,
     kShot,
     5,
     "Hit the sliotar over the bar for one point",
     "Kick the ball over the bar for one point",
     {{Target::Goalposts, true}, {Target::PointArea, true}, {Target::VerdictText, true}},
     nullptr},
    {false, 4, kPlaced, 5, nullptr, nullptr, {}, &signals::kTrainingPointObjectiveStatus},
    {true,
     5,
     kShot,
     6,
     "Hit the sliotar into the goal for three points",
     "Kick the ball into the goal for three points",
     {{Target::GoalArea, true}, {Target::PointArea, false}},
     nullptr},
    {false, 5, kPlaced, 6, nullptr, nullptr, {}, &signals::kTrainingGoalObjectiveStatus},
    {true,
     6,
     kShot,
     7,
     "Now try to score a goal past the goalkeeper",
     "Now try to score a goal past the goalkeeper",
     {{Target::Goalkeeper, true}, {Target::GoalArea, false}},
     nullptr},
    {false, 6, kPlaced, 7, nullptr, nullptr, {}, &signals::kTrainingGoalkeeperObjectiveStatus},
    {true,
     7,
     kShot,
     8,
     "Training complete! Take as many practice shots as you like!",
     "Training complete! Take as many practice kicks as you like!",
     {},
     nullptr},
    {false, 7, kPlaced, 8, nullptr, nullptr, {}, nullptr},
};

bool Step(int n, TrainingStep kind) {
  return signals::TrainingStepFlag(n, kind).Get();
}

void SetActive(const ft::Ref<ft::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void PlayAnimation(const ft::Ref<ft::GameObject>& o) {
  if (auto* animation = o ? o->GetComponent<ft::Animation>() : nullptr) animation->Play();
}

}  // namespace

void scriptNextTrainingMessage::Start() {
  StartFunction();
}

// Runs at start and on every restart. The done arrays and the stored flags must be cleared
// together: a done flag left set would silence its step, and a stored flag left set could fire a
// step at once.
void scriptNextTrainingMessage::StartFunction() {
  tapDone.fill(false);
  shotDone.fill(false);
  sliotarPlaced.fill(false);
  ResetTutorialKeys();
  SetObjectsToFalseForTraining();
}

void scriptNextTrainingMessage::ResetTutorialKeys() {
  for (TrainingStep kind : {TrainingStep::TapCompleted, kShot, kPlaced})
    for (int n = 1; n <= kTrainingStepCount; ++n) signals::TrainingStepFlag(n, kind).Set(false);
  signals::kFreezeSliotarForTraining.Set(false);
  signals::kTrainingAllowsMiss.Set(false);
  // An objective still waiting from an earlier run would keep TrainingSteps from advancing at all.
  for (const ObjectiveStatus* objective :
       {&signals::kTrainingPointObjectiveStatus, &signals::kTrainingGoalObjectiveStatus,
        &signals::kTrainingGoalkeeperObjectiveStatus})
    objective->Set(signals::Objective::No);
}

void scriptNextTrainingMessage::SetObjectsToFalseForTraining() {
  SetTarget(Target::GoalArea, false);
  SetTarget(Target::PointArea, false);
  // The two target areas are hidden in every mode, but the meter, wind, goalposts and goalkeeper
  // only in training, where later steps bring them back.
  if (signals::kSelectedGameMode.Get() != modes::kTraining) {
    SetActive(ObjTrainingSliotars, false);
    return;
  }
  if (auto* audio = gameObject()->GetComponent<ft::AudioSource>()) audio->Play();
  SetTarget(Target::Height, false);
  SetTarget(Target::Wind, false);
  SetTarget(Target::Goalposts, false);
  SetTarget(Target::Goalkeeper, false);
  SetActive(ObjTopScoreBackground, false);
  SetActive(pnlTrainingText, true);
  SetActive(ObjTrainingSliotars, true);
}

// The restart request is taken first, so the steps below never act on flags of the previous run.
void scriptNextTrainingMessage::Update() {
  if (signals::kRestartNextTrainingMessage.Take()) StartFunction();
  signals::kTrainingAllowsMiss.Set(true);
  if (signals::kSelectedGameMode.Get() != modes::kTraining) {
    SetActive(pnlTrainingText, false);
    return;
  }
  // Taps come before steps: a tap hides the panel, and a step firing in the same frame can still
  // open it again with its own message.
  TapDoneSoRaiseAndFreeze();
  RunSteps();
}

void scriptNextTrainingMessage::TapDoneSoRaiseAndFreeze() {
  for (int n = 1; n <= 8; ++n) {
    // A reference, so setting it below marks the array entry; step 1 is index 0.
    bool& done = tapDone[static_cast<size_t>(n - 1)];
    if (done || !Step(n, TrainingStep::TapCompleted)) continue;
    done = true;
    HidePanel();
  }
}

void scriptNextTrainingMessage::RunSteps() {
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  for (const StepRow& row : kSteps) {
    // Picks the array by the row's kind and binds to its entry, so the two kinds of step N are
    // remembered separately.
    bool& done = (row.placedRow ? sliotarPlaced : shotDone)[static_cast<size_t>(row.step - 1)];
    // The end flag guards against a late message: if shot 2 is already taken when ball 2's row is
    // first checked, the row is passed over. It is not marked done then, but stays blocked while
    // that flag is set.
    if (done || !Step(row.step, row.placedRow ? kPlaced : kShot) || Step(row.untilStep, row.untilKind))
      continue;
    done = true;
    for (const Switch& s : row.switches) SetTarget(s.target, s.on);
    // The hurling text alone decides between showing and hiding, so a row needs both texts or
    // neither.
    if (row.hurling)
      Show(hurling ? row.hurling : row.football);
    else
      HidePanel();
    // After shot 4 the point objective waits, so ball 5 is not marked as placed and its message
    // holds back. New balls repeat the step until the status leaves Waiting.
    if (row.waitFor) row.waitFor->Set(signals::Objective::Waiting);
  }
}

// Maps a step's abstract target to its scene object. Unassigned objects are skipped, so a scene
// may leave some out.
void scriptNextTrainingMessage::SetTarget(Target target, bool on) {
  switch (target) {
    case Target::Height:
    case Target::Wind: {
      const ft::Ref<ft::GameObject>& panel = target == Target::Height ? pnlHeight : pnlWind;
      SetActive(panel, on);
      // Played only on showing, after the panel has been activated.
      if (on) PlayAnimation(panel);
      break;
    }
    case Target::Goalposts:
      // Only what the player sees: the woodwork's colliders, the net and its collider stay in play.
      if (ObjGoalposts)
        for (auto* renderer : ObjGoalposts->GetComponentsInChildren<ft::MeshRenderer>(true))
          renderer->enabled = on;
      break;
    case Target::PointArea:
      SetActive(ObjTrainingPointArea, on);
      break;
    case Target::GoalArea:
      SetActive(ObjTrainingGoalArea, on);
      break;
    case Target::VerdictText:
      SetActive(pnlGoalWideMissText, on);
      break;
    case Target::Goalkeeper:
      SetActive(ObjGoalkeeper, on);
      break;
  }
}

// The panel opens even when the label is missing; only the text is then left unchanged.
void scriptNextTrainingMessage::Show(const char* message) {
  SetActive(pnlTrainingText, true);
  if (auto* label = txtTrainingText ? txtTrainingText->GetComponent<ft::Text>() : nullptr)
    label->text = message;
}

void scriptNextTrainingMessage::HidePanel() {
  SetActive(pnlTrainingText, false);
}

}  // namespace game
