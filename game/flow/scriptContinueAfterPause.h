#pragma once
// The pause menu's continue action: the game runs again (the menu is hidden by scriptHideAllButtons,
// wired to the same button).
#include "engine/scene/Component.h"

namespace game {

class scriptContinueAfterPause : public ft::Component {
 public:
  void Awake() override;
  void Continue();
};

}  // namespace game
