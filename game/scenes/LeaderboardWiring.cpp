/*
 * Builds the leaderboard panel under the game's canvas and connects the game-over panel's post
 * button to it. The view's controller and the navigation component are handed the same panel, and
 * a press reaches it through the navigation's named operation.
 */
#include "game/scenes/LeaderboardWiring.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/online/HSController_master.h"
#include "game/online/script_disable_leaderboard_button_network_game_scene.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/LeaderboardView.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/WiringCheck.h"

namespace game {

void AttachLeaderboard(ft::Scene& scene, const GameUi& ui, WiringCheck& check) {
  ft::Button* post = check.Need(ui.gameOverButtons[1], "the game-over panel's post-score button");
  ft::GameObject* panel = Panel(scene, &ui.canvas->transform(), "PanelLeaderboard");
  panel->GetComponent<ft::Image>()->color = {0.02f, 0.04f, 0.10f, 0.96f};
  const LeaderboardView view = BuildLeaderboardView(scene, &panel->transform(), "TestBackToGameScene", check);
  view.controller->objPanelLeaderboard = panel;

  auto* navigation = panel->AddComponent<script_open_game_select_scene>();
  navigation->boolThisIsLoadedFromGamdScene = true;
  navigation->objPanelLeaderboard = panel;
  navigation->btnPostToLeaderboard = post;
  // BindOperation uses the button without testing it, so the binding is skipped when there is
  // none. The two components that keep the button are then given null.
  if (post) BindOperation(post, navigation, "AddScoreAndLoadLeaderboardSceneFromGameScene");

  auto* thresholds = ui.canvas->AddComponent<script_disable_leaderboard_button_network_game_scene>();
  thresholds->btnLeaderboard = post;
}

}  // namespace game
