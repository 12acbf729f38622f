#pragma once
// Stand-in for "scene main menu" until the menus are built: a title and a PLAY button that loads the
// game scene with the mode and sport already stored. Quitting a game and the game-over panel's MAIN
// MENU lead here.
#include "engine/scene/Scene.h"

namespace game::standins {

void BuildMainMenuStandIn(ft::Scene& scene);

}  // namespace game::standins
