#pragma once
// The main menu's buttons: audio output resumes when the menu starts (the game's mute button pauses
// it), and OpenOther opens the store page of the companion game for the other sport.
#include "engine/scene/Component.h"

namespace game {

class script_manage_main_menu_buttons : public ft::Component {
 public:
  void Start() override;
  void OpenOther();
};

}  // namespace game
