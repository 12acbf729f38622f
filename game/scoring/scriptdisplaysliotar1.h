#pragma once
// Life icon 1 of the main game (LifeIconDisplay).
#include "game/scoring/LifeIconDisplay.h"

namespace game {

class scriptdisplaysliotar1 : public LifeIconDisplay {
 public:
  scriptdisplaysliotar1() : LifeIconDisplay(1) {}
};

}  // namespace game
