#pragma once
// Creates and wires the game scene's adverts on the "adverts" object: the rewarded advert behind the
// offer panel's accept button. (The banner stands under the main menu, where it hides nothing: in the
// game it would cover the ball waiting at the bottom of the screen.)
#include "engine/scene/Scene.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/WiringCheck.h"

namespace game {

void AttachAdverts(ft::Scene& scene, const GameUi& ui, WiringCheck& check);

}  // namespace game
