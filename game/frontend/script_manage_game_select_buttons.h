#pragma once
// The game-select scene's start: a game chosen here is never a head-to-head match.
#include "engine/scene/Component.h"

namespace game {

class script_manage_game_select_buttons : public ft::Component {
 public:
  void Start() override;
};

}  // namespace game
