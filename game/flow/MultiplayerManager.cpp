/*
 * Sets the opponent's label only in a multiplayer game; otherwise its text stays untouched.
 */
#include "game/flow/MultiplayerManager.h"

#include "engine/ui/Text.h"
#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"

namespace game {

void MultiplayerManager::Start() {
  if (flowsignals::kThisIsMultiplayer.Get()) flow::SetText(objTextOpponent, kOpponentAtNil);
}

}  // namespace game
