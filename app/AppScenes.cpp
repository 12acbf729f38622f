#include "app/AppScenes.h"

#include "app/demo/DemoScene.h"
#if __has_include("game/scenes/Scenes.h")
#include "game/scenes/Scenes.h"
#define FREETAKER_HAS_GAME_SCENES 1
#endif

void RegisterAppScenes() {
  RegisterDemoScene();
#ifdef FREETAKER_HAS_GAME_SCENES
  game::RegisterScenes();
#endif
}
