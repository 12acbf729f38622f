/*
 * Puts the process-wide game state back to its starting values, with three lives.
 */
#include "game/core/GameManagerStatics.h"

namespace game {

void GameManagerStatics::ResetStatics() {
  score = 0;
  lives = 3;
  hasScored = false;
  hasAlreadyLostLife = false;
  allowToRaise = false;
  gameMode.clear();
  destroySliotarAtEndOfTime = false;
}

}  // namespace game
