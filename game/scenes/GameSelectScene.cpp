/*
 * Builds the menu screen where the player picks a sport and then a mode. The mode buttons come
 * from a table, so their order on screen is the table's order. Mode buttons call operations on the
 * frame's navigation object, while the two sport buttons call a SportChoice added to the canvas.
 */
#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/SportChoice.h"
#include "game/frontend/script_manage_game_select_buttons.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

namespace {

struct ModeEntry {
  std::string_view name;
  std::string_view label;
  std::string_view operation;  // "" : not built yet (coming online)
};

// The size must match the rows: a spare entry would be blank and still get a button, with no
// label.
constexpr std::array<ModeEntry, 6> kModes = {{
    {names::kButtonMainGame, "MAIN GAME", "LoadLoadScene"},
    {names::kButtonLongRange, "LONG RANGE", "LoadLongRangeLoadScene"},
    {names::kButtonSuddenDeath, "SUDDEN DEATH", "LoadSuddenDeathLoadScene"},
    {names::kButtonTimedGame, "TIMED GAME", "LoadTimedLoadScene"},
    {names::kButtonTraining, "TRAINING", "LoadTrainingScene"},
    {names::kButtonHeadToHead, "HEAD TO HEAD", "LoadHeadToHeadLobbyScene"},
}};

}  // namespace

// The sport switch across the top, the six modes in two columns, and the back button.
void BuildGameSelectScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  f.canvas->gameObject()->AddComponent<script_manage_game_select_buttons>();
  BackButton(scene, f);
  MenuTitle(scene, f.canvas, "CHOOSE A GAME", 700.0f);

  auto* sport = f.canvas->gameObject()->AddComponent<SportChoice>();
  ft::Button* hurling = MenuButton(scene, f.canvas, names::kButtonHurling, {-230, 470}, {420, 170}, "HURLING",
                                   ButtonStyle::Light);
  ft::Button* football = MenuButton(scene, f.canvas, names::kButtonFootball, {230, 470}, {420, 170},
                                    "FOOTBALL", ButtonStyle::Light);
  // Operations are passed as text, so the compiler does not catch a misspelt or renamed one.
  BindOperation(hurling, sport, "ChooseHurling");
  BindOperation(football, sport, "ChooseFootball");
  sport->buttons = {hurling, football};

  // Centres step down from 220 by 195, so 160-high buttons leave gaps of 35 and the sixth sits at
  // -755.
  float y = 220.0f;
  for (const ModeEntry& m : kModes) {
    ft::Button* b = MenuButton(scene, f.canvas, m.name, {0, y}, {820, 160}, m.label);
    if (m.operation.empty())
      MarkComingOnline(scene, b);
    else
      BindOperation(b, f.navigation, m.operation);
    y -= 195.0f;
  }
}

}  // namespace game
