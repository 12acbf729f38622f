#pragma once
// Life icon 3 of the main game (LifeIconDisplay).
#include "game/scoring/LifeIconDisplay.h"

namespace game {

class scriptdisplaysliotar3 : public LifeIconDisplay {
 public:
  scriptdisplaysliotar3() : LifeIconDisplay(3) {}
};

}  // namespace game
