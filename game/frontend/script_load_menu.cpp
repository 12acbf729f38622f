/*
 * Sets up orientation and name at once, then leaves the background load to a coroutine that waits
 * first.
 */
#include "game/frontend/script_load_menu.h"

#include <string>

#include "engine/device/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuSignals.h"

namespace game {

void script_load_menu::Start() {
  ft::Application::orientation = ft::ScreenOrientation::Portrait;
  if (menu::kUserName1.Get().empty()) menu::kUserName1.Set(values::kDefaultUserName);
  StartCoroutine(LoadAfter(secondsBeforeLoading));
}

ft::Routine script_load_menu::LoadAfter(float seconds) {
  co_await ft::WaitForSeconds(seconds);
  // Kept in a member because the coroutine, and its locals with it, ends here.
  load_ = ft::SceneManager::LoadSceneAsync(std::string(names::kGameScene));
}

}  // namespace game
