/*
 * Quits through a coroutine that waits briefly before it loads the menu scene.
 */
#include "game/flow/scriptQuitAfterPause.h"

#include <string>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/FlowSignals.h"

namespace game {

void scriptQuitAfterPause::Awake() {
  RegisterOperation("Quit", [this] { Quit(); });
}

void scriptQuitAfterPause::Quit() {
  // Pausing leaves the scale at 0, where the game-time wait in GoToMainMenu would never end.
  ft::Time::SetTimeScale(1.0f);
  flowsignals::kShowAdBanner.Set(false);
  StartCoroutine(GoToMainMenu());
}

ft::Routine scriptQuitAfterPause::GoToMainMenu() {
  flowsignals::kShowAdBanner.Set(false);
  co_await ft::WaitForSeconds(kLeaveSeconds);
  ft::SceneManager::LoadScene(std::string(kMainMenuScene));
}

}  // namespace game
