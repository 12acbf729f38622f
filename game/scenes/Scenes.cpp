#include "game/scenes/Scenes.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneNames.h"

namespace game {

void RegisterScenes() {
  ft::SceneManager::Register(std::string(names::kGameScene), BuildGameScene);
}

}  // namespace game
