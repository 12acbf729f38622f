#pragma once
// Creates and wires the game scene's pause, restart and quit flow on the "pause_flow" object: the
// pause button, the pause menu, the mute toggle, the mode chooser, the game-over panel's buttons,
// the offer panel's decline button and the back key's panel.
#include "engine/scene/Scene.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/PauseUi.h"

namespace ft {
class Button;
class Component;
}  // namespace ft

namespace game {

// A click action calling a component's named operation, as button wiring in scene data does.
void Wire(ft::Button* button, ft::Component* target, const char* operation);

void AttachPauseFlow(ft::Scene& scene, const GameUi& ui, const PauseUi& pause);

}  // namespace game
