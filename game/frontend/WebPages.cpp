/*
 * Turns a page into an address, taken from the settings or else from a built-in default, and hands
 * it to the platform to open.
 */
#include "game/frontend/WebPages.h"

#include "engine/device/Application.h"
#include "engine/runtime/Settings.h"
#include "game/frontend/MenuSignals.h"

namespace game::menu {

namespace {

struct PageSetting {
  std::string_view setting;
  std::string_view fallback;
};

// Indexed by the enum's numeric value, so the rows must keep the order of WebPage: Facebook is 2
// and reads the third row.
constexpr PageSetting kPages[] = {
    {"pages.policy", "https://www.example.com/freetaker/privacy"},
    {"pages.twitter", "https://twitter.com/freetaker"},
    {"pages.facebook", "https://www.facebook.com/freetaker"},
    {"pages.hurlingGame", "https://www.example.com/freetaker/hurling"},
    {"pages.footballGame", "https://www.example.com/freetaker/football"},
};

}  // namespace

std::string WebPageUrl(WebPage page) {
  const PageSetting& p = kPages[static_cast<int>(page)];
  return ft::Settings::Get(p.setting, p.fallback);
}

bool OpenWebPage(WebPage page) {
  return ft::Application::OpenURL(WebPageUrl(page));
}

WebPage OtherGamePage() {
  return SportIsHurling() ? WebPage::FootballGame : WebPage::HurlingGame;
}

}  // namespace game::menu
