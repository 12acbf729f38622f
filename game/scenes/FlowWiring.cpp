/*
 * Puts the components that open and close the pause menu, restart a match and leave it on one
 * object, fills in the objects they act on, and makes the buttons call them. A click runs the
 * listener added by Wire, which calls an operation by name on its target. The opening, closing and
 * restarting components point at the same menu objects, so a change to the menu has to reach all
 * three.
 */
#include "game/scenes/FlowWiring.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/core/SceneNames.h"
#include "game/flow/scriptContinueAfterPause.h"
#include "game/flow/scriptHideAllButtons.h"
#include "game/flow/scriptQuitAfterPause.h"
#include "game/flow/scriptRestartAfterPause.h"
#include "game/flow/scriptShowAllButtons.h"
#include "game/flow/script_unpause.h"
#include "game/flow/scripthidepausepanel.h"

namespace game {

void Wire(ft::Button* button, ft::Component* target, const char* operation) {
  // The listener outlives this call, so it keeps its own copy of the operation name and a Ref to
  // the target. The Ref is tested at each click, and an empty one makes the click do nothing.
  button->AddListener([target = ft::Ref<ft::Component>(target), op = std::string(operation)] {
    if (target) target->CallOperation(op);
  });
}

void AttachPauseFlow(ft::Scene& scene, const GameUi& ui, const PauseUi& pause) {
  ft::GameObject* flow = scene.CreateObject(std::string(names::kPauseFlow));
  ft::GameObject* pauseButton = ui.buttonPause->gameObject();
  ft::GameObject* cont = pause.buttonContinue->gameObject();
  ft::GameObject* restart = pause.buttonRestart->gameObject();
  ft::GameObject* quit = pause.buttonQuit->gameObject();

  // The pause menu as the components that open and close it see it.
  auto menu = [&](auto* c) {
    c->btnContinue = cont;
    c->btnRestart = restart;
    c->btnQuit = quit;
    c->pausePanel = pause.panelPause;
    c->pauseButton = pauseButton;
  };
  auto* show = flow->AddComponent<scriptShowAllButtons>();
  menu(show);
  show->volumeButton = pause.buttonMute->gameObject();
  show->volumeMaterialArray = {assets::Texture("icon_sound_on"), assets::Texture("icon_sound_off")};

  auto* hide = flow->AddComponent<scriptHideAllButtons>();
  menu(hide);

  auto* resume = flow->AddComponent<scriptContinueAfterPause>();

  auto* again = flow->AddComponent<scriptRestartAfterPause>();
  again->GameOverPanel = ui.panelGameOver;
  again->ChooseModePanel = pause.panelChooseMode;
  again->txtTrainingText = ui.textTraining->gameObject();
  // The chooser's order is main game, timed, sudden death, long range. kModeOperations below
  // follows it, so button 2 runs RestartSuddenDeath.
  again->btnMainGame = pause.modeButtons[0];
  again->btnTimedGame = pause.modeButtons[1];
  again->btnSuddenDeath = pause.modeButtons[2];
  again->btnLongRange = pause.modeButtons[3];
  again->objContinue = cont;
  again->objRestart = restart;
  again->objQuit = quit;
  again->pausePanel = pause.panelPause;

  auto* leave = flow->AddComponent<scriptQuitAfterPause>();
  auto* decline = flow->AddComponent<script_unpause>();
  decline->objPanelAds = ui.panelAds;
  auto* backKey = flow->AddComponent<scripthidepausepanel>();

  Wire(ui.buttonPause, show, "ShowAllButtons");
  Wire(pause.buttonContinue, resume, "Continue");
  Wire(pause.buttonContinue, hide, "HideAllButtons");
  Wire(pause.buttonRestart, again, "PlayAgain");
  Wire(pause.buttonQuit, leave, "Quit");
  Wire(pause.buttonMute, show, "ToggleSound");
  constexpr const char* kModeOperations[] = {"RestartMainGame", "RestartTimedGame", "RestartSuddenDeath",
                                             "RestartLongRange"};
  // One name is read for each button, so the array needs at least as many entries as modeButtons.
  for (size_t i = 0; i < pause.modeButtons.size(); ++i) Wire(pause.modeButtons[i], again, kModeOperations[i]);

  // Game over: play again restarts in place, main menu leaves. Posting the score belongs to the
  // leaderboard; until it is wired the button stays disabled.
  Wire(ui.gameOverButtons[0], again, "PlayAgain");
  ui.gameOverButtons[1]->interactable = false;
  Wire(ui.gameOverButtons[2], leave, "Quit");

  // Wire adds a listener and keeps the earlier ones, so without this an action attached before
  // would run along with UnPause.
  ui.adButtons[1]->RemoveAllListeners();
  Wire(ui.adButtons[1], decline, "UnPause");

  Wire(pause.buttonBackContinue, backKey, "Pause");
  Wire(pause.buttonBackQuit, backKey, "Quit");
}

}  // namespace game
