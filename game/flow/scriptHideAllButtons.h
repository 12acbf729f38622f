#pragma once
// Hides the pause menu when play continues and gives the pause button back; taps are allowed again
// 0.3 s of game time later, so the continue tap itself never raises the ball.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class scriptHideAllButtons : public ft::Component {
 public:
  ft::Ref<ft::GameObject> btnContinue, btnRestart, btnQuit, pauseButton;
  ft::Ref<ft::GameObject> pausePanel;  // the backdrop the menu sits on

  static constexpr double kTapDelaySeconds = 0.3;

  void Awake() override;
  void HideAllButtons();
  ft::Routine Hide();
};

}  // namespace game
