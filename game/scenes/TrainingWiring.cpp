#include "game/scenes/TrainingWiring.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/GoalArea.h"
#include "game/scenes/WiringCheck.h"
#include "game/shot/scriptNextTrainingMessage.h"

namespace game {

namespace {

// A panel the tutorial brings in grows into place.
void AddAppearClip(ft::GameObject* panel) {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = "appear";
  clip->length = 0.35f;
  clip->curves.push_back({"", {}, {}, {{0.0f, ft::Vector3(0.6f)}, {0.35f, ft::Vector3(1.0f)}}});
  auto* animation = panel->AddComponent<ft::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(clip);
}

// A see-through target on the goal line: where the tutorial asks the player to aim.
ft::GameObject* TargetArea(ft::Scene& scene, std::string_view name, ft::Vector3 centre, float height,
                           glm::vec4 colour) {
  ft::GameObject* o = scene.CreateObject(std::string(name));
  o->transform().SetPosition(centre);
  auto material = ft::Material::Make(colour, ft::ShaderKind::Unlit);
  material->name = std::string(name);
  material->transparent = true;
  material->doubleSided = true;
  o->AddComponent<ft::MeshRenderer>(
      ft::Mesh::Quad(layout::kPostRightX - layout::kPostLeftX - 2.0f * layout::kWoodThickness, height),
      material);
  o->SetActive(false);
  return o;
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
