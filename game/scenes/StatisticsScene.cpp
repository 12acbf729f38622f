/*
 * Lays out the statistics scene in two parts: a card whose component holds the header and record
 * texts, and a table of buttons bound to that component. The binding is made by operation name, so
 * the table's strings are what link a button to its mode.
 */
#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/assets/Catalogue.h"
#include "game/frontend/MenuNames.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"
#include "game/scoring/script_manage_background_images.h"
#include "game/scoring/script_statistics_text.h"

namespace game {

namespace {

struct ModeButton {
  std::string_view name, label, operation;
  ft::Vector2 position;
};

// Centres 460 apart across and 170 down, with buttons of 430 by 140, leave a gap of 30 both ways.
constexpr std::array<ModeButton, 4> kModeButtons = {{
    {names::kButtonStatsMainGame, "MAIN GAME", "LoadStatisticsMainGameScene", {-230, 520}},
    {names::kButtonStatsTimedGame, "TIMED GAME", "LoadStatisticsTimedGameScene", {230, 520}},
    {names::kButtonStatsSuddenDeath, "SUDDEN DEATH", "LoadStatisticsSuddenDeathScene", {-230, 350}},
    {names::kButtonStatsLongRange, "LONG RANGE", "LoadStatisticsLongRangeScene", {230, 350}},
}};

}  // namespace

// The sport's picture behind four mode buttons and a card with the chosen mode's records.
void BuildStatisticsScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  auto* background = f.background->gameObject()->AddComponent<script_manage_background_images>();
  background->backTextureArray = {assets::Texture("splash_hurling"), assets::Texture("splash_football")};
  background->objBackground = f.background->gameObject();
  BackButton(scene, f);
  MenuTitle(scene, f.canvas, "STATISTICS");

  ft::Image* card = ft::UiFactory::CreateImage(scene, "StatsCard", f.canvas, {0, -260}, {940, 900});
  card->color = glm::vec4(0.04f, 0.07f, 0.15f, 0.88f);
  // The card is only a backdrop and takes no pointer hits.
  card->raycastTarget = false;
  auto* stats = card->gameObject()->AddComponent<script_statistics_text>();
  stats->headerText =
      MenuText(scene, &card->transform(), names::kTextStatsHeader, {0, 360}, {880, 110}, "", 68, true);
  stats->headerText->color = PlayerCountyLook().main;
  // A dark county colour would be lost on the nearly black card, so a channel sum below 0.9 is
  // replaced by white: (0, 0, 0.5) sums to 0.5 and turns white, (1, 0, 0) sums to 1 and stays.
  if (stats->headerText->color.r + stats->headerText->color.g + stats->headerText->color.b < 0.9f)
    stats->headerText->color = glm::vec4(1.0f);
  stats->mainText = MenuText(scene, &card->transform(), names::kTextStatsMain, {0, -60}, {820, 700}, "", 50);
  stats->mainText->alignment = ft::TextAnchor::MiddleLeft;
  stats->mainText->color = glm::vec4(1.0f);
  // The statistics component must exist by now, because each button is bound to it.
  for (const ModeButton& m : kModeButtons)
    BindOperation(MenuButton(scene, f.canvas, m.name, m.position, {430, 140}, m.label), stats, m.operation);
}

}  // namespace game
