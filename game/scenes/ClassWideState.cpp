/*
 * Puts the game's static fields back to their start values, through each class's own ResetStatics
 * where it is used and by direct assignment otherwise. A static added elsewhere has to be added
 * here too, or it carries over into the next game.
 */
#include "game/scenes/ClassWideState.h"

#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/RecordedMatch.h"
#include "game/frontend/StartOrJoinGame.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_bonus.h"
#include "game/shot/script_sliotar.h"

namespace game {

void ResetClassWideState() {
  GameManagerStatics::ResetStatics();
  PlanePitchStatics::ResetStatics();
  HurleyAnimationStatics::ResetStatics();
  BootAnimationStatics::ResetStatics();
  script_Player::ResetStatics();
  script_bonus::ResetStatics();
  script_sliotar::setDelayActiveAfterInstantiation(false);
  StartOrJoinGame::strCurrentGameTag.clear();
  StartOrJoinGame::strOpponentName.clear();
  StartOrJoinGame::strOpponentCounty.clear();
  RecordedMatch::current.reset();
}

}  // namespace game
