/*
 * A coroutine that closes the current ball at once, waits, and then starts the next placement on
 * the player's own component.
 */
#include "game/scenes/standins/NextBallHandOver.h"

#include "engine/prefs/Prefs.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/shot/script_Player.h"

namespace game::standins {

ft::Routine HandOverToNextBall(ft::Ref<ft::GameObject> player) {
  PlanePitchStatics::hasBeenRisen = false;
  GameManagerStatics::SetHasScored(false);
  ft::Prefs::SetString(keys::kSliotarIsInPlay, flags::kNo);
  co_await ft::WaitForSeconds(kNextBallDelay);
  // Cleared before ResetSliotar is started, which places no ball while one still counts as in
  // play.
  script_Player::setBoolSliotarAlreadyInPlay(false);
  // Lives and the player are read after the wait because either may have changed during it.
  if (GameManagerStatics::lives <= 0 || !player) co_return;
  if (auto* placement = player->GetComponent<script_Player>())
    placement->StartCoroutine(placement->ResetSliotar());
}

}  // namespace game::standins
