#pragma once
// Switches off the camera on its own object (the timed game's radial progress view) when it starts,
// unless the game being played is the timed game.
#include "engine/scene/Component.h"

namespace game {

class scriptdisplayprogressbar : public ft::Component {
 public:
  void Start() override;
};

}  // namespace game
