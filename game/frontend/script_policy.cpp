/*
 * Passes the notice's button press on to the menu's shared web page opener.
 */
#include "game/frontend/script_policy.h"

#include "game/frontend/WebPages.h"

namespace game {

void script_policy::openPolicyURL() {
  menu::OpenWebPage(menu::WebPage::Policy);
}

}  // namespace game
