/*
 * Unpauses audio on start and, when asked, passes the other sport's page to the browser.
 */
#include "game/frontend/script_manage_main_menu_buttons.h"

#include "engine/audio/AudioListener.h"
#include "game/frontend/WebPages.h"

namespace game {

void script_manage_main_menu_buttons::Start() {
  ft::AudioListener::SetPause(false);
}

void script_manage_main_menu_buttons::OpenOther() {
  menu::OpenWebPage(menu::OtherGamePage());
}

}  // namespace game
