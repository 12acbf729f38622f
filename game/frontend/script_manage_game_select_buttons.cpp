/*
 * Clears the stored head-to-head flag whenever this component starts.
 */
#include "game/frontend/script_manage_game_select_buttons.h"

#include "game/frontend/MenuSignals.h"

namespace game {

void script_manage_game_select_buttons::Start() {
  menu::kThisIsMultiplayer.Set(false);
}

}  // namespace game
