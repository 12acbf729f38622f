/*
 * Registers the demo's and the game's scenes before either runner looks one up.
 */
#include "app/AppScenes.h"

#include "app/demo/DemoScene.h"
#include "game/scenes/Scenes.h"

void RegisterAppScenes() {
  RegisterDemoScene();
  game::RegisterScenes();
}
