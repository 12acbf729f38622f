#include "game/scenes/Scenes.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/standins/MainMenuStandIn.h"

namespace game {

void RegisterScenes() {
  ft::SceneManager::Register(std::string(names::kGameScene), BuildGameScene);
  ft::SceneManager::Register(std::string(names::kMainMenuScene), standins::BuildMainMenuStandIn);
}

}  // namespace game
