#pragma once
// The main menu's start-up settings: 60 frames per second without waiting for vertical sync,
// portrait orientation, a default player name, and the leaderboard data version.
#include "engine/scene/Component.h"

namespace game {

class setVersionAndFrameRate : public ft::Component {
 public:
  void Start() override;
};

}  // namespace game
