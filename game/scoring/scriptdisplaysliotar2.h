#pragma once
// Life icon 2 of the main game (LifeIconDisplay).
#include "game/scoring/LifeIconDisplay.h"

namespace game {

class scriptdisplaysliotar2 : public LifeIconDisplay {
 public:
  scriptdisplaysliotar2() : LifeIconDisplay(2) {}
};

}  // namespace game
