#pragma once
// The pause button's action and the mute toggle. Pausing freezes the game (time scale 0), forbids
// a new tap ("game is paused" = "YES") and opens the pause menu in place of the pause button. The
// mute state is stored ("game is muted") and applied again at every (re)initialisation, so it holds
// across restarts and launches. Restart request: "Restart scriptShowAllButtons".
#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Texture;
}

namespace game {

class scriptShowAllButtons : public ft::Component {
 public:
  ft::Ref<ft::GameObject> btnContinue, btnRestart, btnQuit;  // the pause menu's buttons
  ft::Ref<ft::GameObject> pausePanel;                        // the backdrop the menu sits on
  ft::Ref<ft::GameObject> pauseButton;
  ft::Ref<ft::GameObject> volumeButton;  // carries an image showing the mute state
  // [0] sound on, [1] sound muted.
  std::array<std::shared_ptr<ft::Texture>, 2> volumeMaterialArray;

  void Awake() override;
  void Start() override { StartFunction(); }
  void Update() override;

  void ShowAllButtons();
  void ToggleSound();
  void StartFunction();

 private:
  void ApplyMute(bool muted);
};

}  // namespace game
