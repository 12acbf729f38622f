#include "game/scenes/TrainingWiring.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Visuals.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/GoalArea.h"
#include "game/scenes/WiringCheck.h"
#include "game/shot/PlacementZone.h"
#include "game/shot/activateTrainingBalls.h"
#include "game/shot/scriptNextTrainingMessage.h"
#include "game/shot/script_training_score_area.h"

namespace game {

namespace {

// The training balls lie on the grass to the left of the training spot (towards -x, away from the
// hurley), a little nearer the goal.
const ft::Vector3 kTrainingBallsAt{layout::kGoalCentre.x - 0.3f, 0.0f, PlacementZone::kTrainingZ + 0.7f};
constexpr float kAreaDepth = 0.3f;  // the target areas' trigger, across the line

// A clip that scales the object through `keys` (time, scale), played when asked.
void AddScaleClip(ft::GameObject* o, std::string_view name,
                  const std::vector<std::pair<float, float>>& keys) {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = std::string(name);
  clip->length = keys.back().first;
  std::vector<ft::Keyframe> scale;
  for (auto [t, k] : keys) scale.push_back({t, ft::Vector3(k)});
  clip->curves.push_back({"", {}, {}, scale});
  auto* animation = o->AddComponent<ft::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(clip);
}

// A panel the tutorial brings in grows into place.
void AddAppearClip(ft::GameObject* panel) {
  AddScaleClip(panel, "appear", {{0.0f, 0.6f}, {0.35f, 1.0f}});
}

// A see-through target on the goal line: where the tutorial asks the player to aim.
ft::GameObject* TargetArea(ft::Scene& scene, std::string_view name, ft::Vector3 centre, float height,
                           glm::vec4 colour) {
  const float width = layout::kPostRightX - layout::kPostLeftX - 2.0f * layout::kWoodThickness;
  ft::GameObject* o = scene.CreateObject(std::string(name));
  o->transform().SetPosition(centre);
  auto material = ft::Material::Make(colour, ft::ShaderKind::Unlit);
  material->name = std::string(name);
  material->transparent = true;
  material->doubleSided = true;
  o->AddComponent<ft::MeshRenderer>(ft::Mesh::Quad(width, height), material);
  // The ball flying through it makes it pulse.
  auto* volume = o->AddComponent<ft::BoxCollider>();
  volume->size = {width, height, kAreaDepth};
  volume->isTrigger = true;
  AddScaleClip(o, "react", {{0.0f, 1.0f}, {0.15f, 1.12f}, {0.5f, 1.0f}});
  o->AddComponent<script_training_score_area>();
  o->SetActive(false);
  return o;
}

// The training balls waiting on the grass beside the spot, one set per sport; the tutorial shows
// the display, its start picks the sport's set.
ft::GameObject* TrainingBalls(ft::Scene& scene, activateTrainingBalls& pick) {
  ft::GameObject* display = scene.CreateObject(std::string(names::kTrainingBalls));
  for (size_t i = 0; i < 3; ++i) {
    const float across = static_cast<float>(i);
    ft::GameObject* sliotar = scene.CreateObject("training_sliotar", &display->transform());
    sliotar->transform().SetLocalPosition(kTrainingBallsAt +
                                          ft::Vector3(-0.13f * across, 0.035f, 0.05f * across));
    sliotar->transform().SetLocalScale(ft::Vector3(tuning::kBallScale));
    assets::MakeSliotarVisual(*sliotar, tuning::kHurlingRadius);
    assets::MakeSliotarSeamVisual(*scene.CreateObject("seam", &sliotar->transform()), tuning::kHurlingRadius);
    pick.objTrainingSliotars[i] = sliotar;
    ft::GameObject* football = scene.CreateObject("training_football", &display->transform());
    football->transform().SetLocalPosition(kTrainingBallsAt +
                                           ft::Vector3(-0.2f * across, 0.082f, 0.05f * across));
    football->transform().SetLocalScale(ft::Vector3(tuning::kBallScale));
    assets::MakeFootballVisual(*football, tuning::kFootballRadius);
    pick.objTrainingFootballs[i] = football;
  }
  display->SetActive(false);
  return display;
}

}  // namespace

void AttachTrainingSequencer(ft::Scene& scene, const GameUi& ui, const GoalArea& area, WiringCheck& check) {
  constexpr float kAreaZ = 0.05f;  // just behind the line, before the net
  const float pointHeight = layout::kPostHeight - layout::kCrossbarY;
  ft::GameObject* pointArea =
      TargetArea(scene, names::kTrainingPointArea,
                 {layout::kGoalCentre.x, layout::kCrossbarY + pointHeight / 2.0f, kAreaZ}, pointHeight,
                 {1.0f, 1.0f, 1.0f, 0.25f});
  ft::GameObject* goalArea =
      TargetArea(scene, names::kTrainingGoalArea, {layout::kGoalCentre.x, layout::kCrossbarY / 2.0f, kAreaZ},
                 layout::kCrossbarY, {0.2f, 0.9f, 0.3f, 0.3f});

  ft::GameObject* o = scene.CreateObject(std::string(names::kTrainingSequencer));
  o->AddComponent<ft::AudioSource>()->clip = assets::Sound("whistle");
  auto* t = o->AddComponent<scriptNextTrainingMessage>();
  t->ObjTrainingSliotars = TrainingBalls(scene, *o->AddComponent<activateTrainingBalls>());
  ft::Text* message = check.Need(ui.textTraining, "the training message");
  t->txtTrainingText = message ? message->gameObject() : nullptr;
  t->pnlTrainingText = t->txtTrainingText;
  t->pnlHeight = check.Need(ui.sliderMeter, "the height meter");
  t->pnlWind = check.Need(ui.panelWind, "the wind panel");
  for (ft::GameObject* panel : {ui.sliderMeter, ui.panelWind})
    if (panel) AddAppearClip(panel);
  t->pnlGoalWideMissText = check.Need(ui.textInfo, "the verdict label")->gameObject();
  t->ObjGoalposts = check.Need(area.goalPosts, "the goal");
  t->ObjUniversalPlane = area.universalPlane;
  t->ObjTopScoreBackground = check.Need(ui.topScoreBackground, "the top-score background");
  t->ObjGoalkeeper = check.Need(area.goalkeeper, "the goalkeeper");
  t->ObjTrainingPointArea = pointArea;
  t->ObjTrainingGoalArea = goalArea;
}

}  // namespace game
