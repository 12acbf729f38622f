/*
 * Lays out the main menu from top to bottom and connects its buttons to operations by name.
 * BuildMenuFrame supplies the canvas and the navigation component that the table-driven menu
 * buttons call, while the settings panel has a component of its own and borrows the navigation for
 * two of its links. The stored county and name are read while the scene is built, to fill the
 * badge under the title. The settings button has to exist before its panel, because the panel's
 * builder binds it.
 */
#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/admob.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/SettingsPanel.h"
#include "game/frontend/script_manage_main_menu_buttons.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/frontend/setVersionAndFrameRate.h"
#include "game/officials/script_display_flag.h"
#include "game/online/script_manage_running_data.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

namespace {

using ft::Vector2;

// One row of the menu. A non-empty operation must be registered on the navigation component, or
// BindOperation throws while the menu is being built.
struct MenuEntry {
  std::string_view name;
  std::string_view label;
  std::string_view icon;
  std::string_view operation;  // "" : not built yet (coming online)
};

// The order here is the order on screen, from the top down.
constexpr std::array<MenuEntry, 5> kEntries = {{
    {names::kButtonPlay, "PLAY", "play", "LoadGameSelectScene"},
    {names::kButtonProfile, "PROFILE", "profile", "LoadProfileScene"},
    {names::kButtonStatistics, "STATISTICS", "stats", "LoadStatisticsSelectScene"},
    {names::kButtonAchievements, "ACHIEVEMENTS", "star", "LoadAchievementsScene"},
    {names::kButtonLeaderboard, "LEADERBOARD", "board", "LoadLeaderboardSceneFromMainMenu"},
}};

// The player's flag and name under the title.
void PlayerBadge(ft::Scene& scene, ft::Transform* canvas) {
  // The result is null when the stored number matches no county, and the flag is then hidden
  // below.
  const assets::County* county = assets::CountyAt(menu::kCountyInt.Get());
  ft::GameObject* flag = ft::UiFactory::CreateElement(scene, "PlayerFlag", canvas, {-300, 560}, {150, 100});
  auto* picture = flag->AddComponent<ft::RawImage>();
  picture->raycastTarget = false;
  auto* display = flag->AddComponent<script_display_flag>();
  display->objImgFlag = flag;
  // Textures are added in the order of the county table, so an index into this list is also an
  // index into that table. Keep the two in step.
  for (const assets::County& c : assets::Counties())
    display->objCountyColours.push_back(assets::Texture("flag_" + std::string(c.id)));
  picture->texture = display->objCountyColours.front();  // the player's county's replaces it at start
  flag->SetActive(county != nullptr);
  // The menu's start writes the default name in this scene's first frame; show it already.
  const std::string stored = menu::kUserName1.Get();
  ft::Text* name = MenuText(scene, canvas, names::kTextPlayerName, {110, 560}, {640, 110},
                            stored.empty() ? values::kDefaultUserName : stored, 44, true);
  name->alignment = ft::TextAnchor::MiddleLeft;
  name->color = glm::vec4(1.0f);
}

// Left-handed layout, volume and the outside pages, over the menu; closed at start.
void BuildSettingsPanel(ft::Scene& scene, const MenuFrame& f, ft::Button* open) {
  // The zero position and size carry no layout of their own, as Stretch fits the image to the
  // canvas straight after.
  ft::Image* dim =
      ft::UiFactory::CreateImage(scene, std::string(names::kPanelSettings), f.canvas, {0, 0}, {0, 0});
  ft::UiFactory::Stretch(dim->gameObject());
  dim->color = glm::vec4(0.02f, 0.04f, 0.10f, 0.92f);
  ft::Transform* p = &dim->transform();
  auto* settings = dim->gameObject()->AddComponent<SettingsPanel>();
  settings->panel = dim->gameObject();
  MenuText(scene, p, "TextSettingsTitle", {0, 760}, {960, 150}, "SETTINGS", 84, true)->color =
      glm::vec4(1.0f);

  ft::Button* hand =
      MenuButton(scene, p, names::kButtonLeftHanded, {0, 500}, {840, 160}, "", ButtonStyle::Light);
  // The button is made with an empty label, and the settings component is handed its text to fill
  // in. The lookup goes by the child's name, with no test for a missing one.
  settings->txtLeftHanded =
      hand->gameObject()->transform().Find("Text")->gameObject()->GetComponent<ft::Text>();
  BindOperation(hand, settings, "ToggleLeftHanded");
  MenuText(scene, p, "TextLeftHandedHint", {0, 380}, {900, 70}, "moves the height meter to the right", 36)
      ->color = glm::vec4(0.8f, 0.85f, 0.95f, 1.0f);

  BindOperation(
      MenuButton(scene, p, names::kButtonVolumeDown, {-330, 220}, {180, 160}, "-", ButtonStyle::Light),
      settings, "VolumeDown");
  settings->txtVolume = MenuText(scene, p, names::kTextVolume, {0, 220}, {440, 160}, "", 60, true);
  settings->txtVolume->color = glm::vec4(1.0f);
  BindOperation(MenuButton(scene, p, names::kButtonVolumeUp, {330, 220}, {180, 160}, "+", ButtonStyle::Light),
                settings, "VolumeUp");

  // The target is held as the base component type so that one loop can bind links to either the
  // settings component or the navigation.
  struct Link {
    std::string_view name, label, operation;
    ft::Component* target;
  };
  const Link links[] = {
      {names::kButtonPolicyPage, "PRIVACY POLICY", "OpenPolicyPage", settings},
      {names::kButtonTwitter, "TWITTER", "OpenTwitter", f.navigation},
      {names::kButtonFacebook, "FACEBOOK", "OpenFacebook", f.navigation},
      {names::kButtonOtherGame, "OUR OTHER GAME", "OpenOtherGame", settings},
  };
  // The four links sit at 0, -170, -340 and -510. At 140 tall they leave gaps of 30, and the last
  // ends at -580, above the close button's top edge at -680.
  float y = 0.0f;
  for (const Link& l : links) {
    BindOperation(MenuButton(scene, p, l.name, {0, y}, {760, 140}, l.label, ButtonStyle::Quiet), l.target,
                  l.operation);
    y -= 170.0f;
  }
  BindOperation(MenuButton(scene, p, names::kButtonCloseSettings, {0, -760}, {600, 160}, "CLOSE"), settings,
                "CloseSettings");
  // The opening button lives on the menu canvas, outside this panel, so it can still be pressed
  // while the panel is inactive.
  BindOperation(open, settings, "OpenSettings");
  dim->gameObject()->SetActive(false);
}

}  // namespace

// The game's name, the player's flag and name, five large menu buttons, the settings button and the
// advert banner.
void BuildMainMenuScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  f.canvas->gameObject()->AddComponent<setVersionAndFrameRate>();
  f.canvas->gameObject()->AddComponent<script_manage_main_menu_buttons>();
  MenuTitle(scene, f.canvas, "freetaker")->fontSize = 120;
  PlayerBadge(scene, f.canvas);
  // The five buttons are centred at 330, 115, -100, -315 and -530. The last one's lower edge is at
  // -615, the live line below spans -616 to -720, and the settings button starts at -720. A sixth
  // entry or a larger step would run into them.
  float y = 330.0f;
  for (const MenuEntry& e : kEntries) {
    ft::Button* b =
        MenuButton(scene, f.canvas, e.name, {0, y}, {800, 170}, e.label, ButtonStyle::County, e.icon);
    // An empty name is not passed to BindOperation, which throws for an operation its target does
    // not have.
    if (e.operation.empty())
      MarkComingOnline(scene, b);
    else
      BindOperation(b, f.navigation, e.operation);
    y -= 215.0f;
  }
  ft::Text* live = MenuText(scene, f.canvas, "TextLiveStats", {0, -668}, {1040, 104}, "", 28);
  live->color = glm::vec4(1.0f);
  f.canvas->gameObject()->AddComponent<script_manage_running_data>()->scoreUI = live;
  ft::Button* settings = MenuButton(scene, f.canvas, names::kButtonSettings, {0, -790}, {520, 140},
                                    "SETTINGS", ButtonStyle::Quiet, "gear");
  BuildSettingsPanel(scene, f, settings);
  // The banner along the bottom edge, under the settings button.
  scene.CreateObject(std::string(names::kAdverts))->AddComponent<admob>();
}

}  // namespace game
