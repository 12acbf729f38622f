#pragma once
// The web pages the menus open in the browser. Their addresses are installation settings (a
// "pages" object in the settings file: "pages.policy", ...); these defaults apply when unset.
#include <string>
#include <string_view>

namespace game::menu {

enum class WebPage { Policy, Twitter, Facebook, HurlingGame, FootballGame };

// The page's address: its setting, else the default.
std::string WebPageUrl(WebPage page);
// Opens the page in the browser (only http and https addresses are opened); whether it was passed on.
bool OpenWebPage(WebPage page);
// The companion game for the other sport: the football game while hurling is played, else hurling.
WebPage OtherGamePage();

}  // namespace game::menu
