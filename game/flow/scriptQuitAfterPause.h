#pragma once
// Leaves the game for the main menu: the game runs again (so the wait can end), the banner is
// hidden, and "scene main menu" is loaded 0.5 s of game time later.
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class scriptQuitAfterPause : public ft::Component {
 public:
  static constexpr double kLeaveSeconds = 0.5;
  static constexpr std::string_view kMainMenuScene = "scene main menu";

  void Awake() override;
  void Quit();
  ft::Routine GoToMainMenu();
};

}  // namespace game
