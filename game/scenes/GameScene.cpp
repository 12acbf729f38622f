/*
 * Assembles a playable match in one pass: the goal area, strike rigs and sounds, then the
 * interface, then the scripts that join them, and the visual dressing last. The builders hand back
 * structs of pointers, which later steps copy into component fields, so a step can use only what
 * an earlier one has made. One WiringCheck goes through several of the steps and is completed at
 * the end. The order of the calls also settles which component starts first and whose button
 * settings last.
 */
#include "game/scenes/GameScene.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/script_game_manager.h"
#include "game/officials/UmpireFlagBase.h"
#include "game/officials/script_boot_animation.h"
#include "game/officials/script_hurley.h"
#include "game/officials/script_hurley_animation.h"
#include "game/scenes/AdsWiring.h"
#include "game/scenes/BonusMark.h"
#include "game/scenes/ClockWiring.h"
#include "game/scenes/FlowWiring.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/GoalArea.h"
#include "game/scenes/LeaderboardWiring.h"
#include "game/scenes/PauseUi.h"
#include "game/scenes/SliotarTemplate.h"
#include "game/scenes/StrikeClips.h"
#include "game/scenes/TrainingWiring.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_time_limit.h"

#include "game/scenes/GameSceneLook.h"
#include "game/scenes/ScoringWiring.h"
#include "game/scenes/WiringCheck.h"

namespace game {

namespace {

using ft::Vector3;

ft::GameObject* Object(ft::Scene& scene, std::string_view name, Vector3 position) {
  ft::GameObject* o = scene.CreateObject(std::string(name));
  o->transform().SetPosition(position);
  return o;
}

ft::GameObject* BuildCamera(ft::Scene& scene) {
  ft::GameObject* camera = Object(scene, names::kMainCamera, layout::kCameraStart);
  camera->tag = std::string(names::tags::kMainCamera);
  camera->AddComponent<ft::Camera>();
  // LookAt works from the position Object has just set: from 0.57 m up at z = -31.1 towards the
  // ground at z = 0, so the view tips slightly down.
  camera->transform().LookAt(layout::kGoalCentre);
  return camera;
}

// An object carrying one audio source, found by its tag when the ball is struck.
void StrikeSound(ft::Scene& scene, std::string_view name, std::string_view tag, std::string_view clip) {
  ft::GameObject* o = Object(scene, name, layout::kPlayerPosition);
  o->tag = std::string(tag);
  o->AddComponent<ft::AudioSource>()->clip = assets::Sound(clip);
}

// A strike rig: its clip turns a pivot child (the visual is built under it), its animation
// component drives the clip from the ball's flags, and script_hurley keeps it before the camera.
ft::GameObject* StrikeRig(ft::Scene& scene, std::string_view name, bool hurley, const GoalArea& area,
                          ft::GameObject* penaltyLookAt) {
  ft::GameObject* rig = Object(scene, name, layout::kPlayerPosition);
  // DressRigs later finds the pivot by this same constant. If the names differ, it hangs the
  // visual on the rig itself and the clip no longer turns it.
  scene.CreateObject(std::string(hurley ? kHurleySwingPivot : kBootKickPivot), &rig->transform());
  auto* clips = rig->AddComponent<ft::Animation>();
  // The animation component decides when to strike; a clip that started by itself would swing with
  // no ball struck.
  clips->playAutomatically = false;
  clips->AddClip(hurley ? HurleySwingClip() : BootKickClip());
  rig->AddComponent<ft::AudioSource>();  // the swish a clip event may play; silent for now
  if (hurley)
    rig->AddComponent<script_hurley_animation>();
  else
    rig->AddComponent<script_boot_animation>();
  // Both rigs are placed by script_hurley, the boot too; the hurley flag picks only the pivot's
  // name, the clip and the animation component.
  auto* placement = rig->AddComponent<script_hurley>();
  placement->generatedGoalPosts = area.goalPosts;
  placement->penaltyLookAtTransform = penaltyLookAt;
  placement->goalkeeperTransform = area.goalkeeper;
  return rig;
}

std::shared_ptr<ft::Material> EveningSky() {
  auto sky = ft::Material::Make({0.22f, 0.18f, 0.42f, 1.0f}, ft::ShaderKind::Sky);
  sky->name = "sky_evening";
  sky->SetColor("_HorizonColor", {0.98f, 0.62f, 0.36f, 1.0f});
  return sky;
}

void WireGameManager(script_game_manager& gm, ft::GameObject* player, const GameUi& ui, const GoalArea& area,
                     ft::GameObject* hurley, ft::GameObject* boot) {
  gm.playerScript = player;
  gm.objPanelAds = ui.panelAds;
  gm.objPanelGameOver = ui.panelGameOver;
  // Play again, post score (usable with a score) and main menu.
  gm.arrPanelGameOverButtons = {ui.gameOverButtons[0], ui.gameOverButtons[1], ui.gameOverButtons[2]};
  // Filled slot by slot, unlike the lists assigned whole above, so arrAdButtons must already have
  // a slot for each entry of ui.adButtons.
  for (size_t i = 0; i < ui.adButtons.size(); ++i) gm.arrAdButtons[i] = ui.adButtons[i];
  gm.objPauseButton = ui.buttonPause->gameObject();
  gm.objTextTopToday = ui.textTopScore->gameObject();
  gm.objSliotarImage1 = ui.sliotarImages[0];
  gm.objSliotarImage2 = ui.sliotarImages[1];
  gm.objSliotarImage3 = ui.sliotarImages[2];
  gm.objSDText = ui.textSD->gameObject();
  gm.objTimedText = ui.textTimed->gameObject();
  gm.objTextAdPanel = ui.textAdPanel;
  gm.objTextAdPanelQuestionMark = ui.textAdPanelQuestionMark;
  gm.objSliotarImage = ui.adPanelSliotarImage;
  // Training has its own messages in place of the best score.
  gm.objTraining = {ui.textBestScore->gameObject()};
  gm.objTrainingShow = {ui.textTraining->gameObject()};
  gm.skyboxEvening = EveningSky();
  // This pair and the next both put hurling first and football second, so one index stands for the
  // same sport in each. Reorder both or neither.
  gm.objGoalkeeper = {area.goalkeeperHurling, area.goalkeeperFootball};
  gm.objHurleyAndBoot = {hurley, boot};
  gm.objTextLongRange = ui.textLongRange;
}

}  // namespace

void BuildGameScene(ft::Scene& scene) {
  BuildCamera(scene);
  GoalArea area = BuildGoalArea(scene);
  ft::GameObject* penaltyLookAt = Object(scene, names::kPenaltyLookAt, layout::kPenaltyLookAt);
  // Both rigs are built whichever sport is played, because the manager and the ball's template
  // each take the two of them. The penalty target has to exist by now, as each rig stores it.
  ft::GameObject* hurley = StrikeRig(scene, names::kHurley, true, area, penaltyLookAt);
  ft::GameObject* boot = StrikeRig(scene, names::kBoot, false, area, penaltyLookAt);
  StrikeSound(scene, names::kPuckSound, names::tags::kPuck, "puck");
  StrikeSound(scene, names::kKickSound, names::tags::kKick, "kick");
  GameUi ui = BuildGameUi(scene);
  // The pause menu hangs under the canvas that BuildGameUi has just made, so these two calls
  // cannot change places.
  const PauseUi pause = BuildPauseUi(scene, &ui.canvas->transform());

  // The game manager and the planes start before the shot-taker, which places the first ball.
  ft::GameObject* manager = Object(scene, names::kGameManager, Vector3(0.0f));
  manager->AddComponent<ft::AudioSource>();  // the crowd; silent in training
  auto* gm = manager->AddComponent<script_game_manager>();
  // Only the bare object is made here, because the manager and the scoring need a pointer to it.
  // Its script_Player is added near the end, once the things it relies on are in place.
  ft::GameObject* player = Object(scene, names::kPlayer, layout::kPlayerPosition);
  WireGameManager(*gm, player, ui, area, hurley, boot);
  WiringCheck check(names::kGameScene);
  AttachTrainingSequencer(scene, ui, area, check);
  // The planes and the read-outs; before the shot-taker, which they call.
  AttachScoring(ui, area, {manager, player}, check);
  // The officials are wired inside the goal area; its hand flags need the umpires' hands.
  for (UmpireFlagBase* flag : {area.goalFlag, area.pointFlag})
    check.Need(flag ? flag->objFlagHand.get() : nullptr, "an umpire's hand for its flag");
  check.Need(area.countyFlag, "the county flag's cloth");
  AttachBonusText(ui, check);
  // Both keepers' boxes are handed over, since both keepers are in the scene whichever sport is
  // played.
  auto* timeLimit = area.timeLimit->AddComponent<script_time_limit>();
  timeLimit->universalScript = area.universalPlane;
  timeLimit->boxHurley = area.boxHurley;
  timeLimit->boxGoalkeeper = area.boxGoalkeeper;
  timeLimit->boxGoalkeeperFootball = area.boxGoalkeeperFootball;
  timeLimit->boxLeftHand = area.boxLeftHand;
  timeLimit->boxRightHand = area.boxRightHand;

  // This call goes first because it resets buttons that the later ones may set up. It clears the
  // listeners of the second advert button, so an action AttachAdverts had put there earlier would
  // be lost, and it disables the post-score button, which would stay disabled if AttachLeaderboard
  // had run before it.
  AttachPauseFlow(scene, ui, pause);
  AttachAdverts(scene, ui, check);
  AttachMatchClock(scene, ui);
  AttachLeaderboard(scene, ui, check);

  // The fields are filled after AddComponent returns, so script_Player can rely on them when it
  // starts but not in its constructor.
  auto* placement = player->AddComponent<script_Player>();
  placement->generatedSliotar =
      MakeSliotarTemplate({area.pitch, area.goalPosts, manager, hurley, boot,
                           check.Need(area.universalPlane, "the scoring plane for the ball's path")});
  placement->generatedGoalPosts = area.goalPosts;
  placement->bonusMarkTemplate = BonusMarkTemplate();
  placement->objTextDist = ui.textDist->gameObject();
  placement->goalkeeperObject = area.goalkeeper;
  placement->objHurley = hurley;
  placement->ObjClothCollider = area.clothCollider;

  DressGameScene(scene);
  // Comes after the last Need, so that the check covers the whole scene.
  check.Complete();
}

}  // namespace game
