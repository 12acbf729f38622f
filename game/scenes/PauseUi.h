#pragma once
// The game scene's pause interface: the pause menu (continue, restart, quit, mute) on a dimmed
// panel, the mode chooser that play-again opens, and the back key's own pause panel on a canvas
// over everything. All hidden at start.
#include <array>

#include "engine/scene/GameObject.h"

namespace ft {
class Button;
class Scene;
class Transform;
}  // namespace ft

namespace game {

struct PauseUi {
  ft::GameObject* panelPause = nullptr;
  ft::Button* buttonContinue = nullptr;
  ft::Button* buttonRestart = nullptr;
  ft::Button* buttonQuit = nullptr;
  ft::Button* buttonMute = nullptr;

  ft::GameObject* panelChooseMode = nullptr;
  std::array<ft::Button*, 4> modeButtons{};  // main game, timed game, sudden death, long range

  ft::GameObject* backKeyCanvas = nullptr;
  ft::Button* buttonBackContinue = nullptr;
  ft::Button* buttonBackQuit = nullptr;
};

// Builds the pause menu and the chooser under `canvas` and the back key's canvas at the root.
PauseUi BuildPauseUi(ft::Scene& scene, ft::Transform* canvas);

}  // namespace game
