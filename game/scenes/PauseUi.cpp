/*
 * Creates the pause menu, the mode chooser and the back key's panel, and collects their objects in
 * one PauseUi. The three builders each fill their own part of that struct, using Title and
 * ColumnButton for a common layout. Buttons get no listeners here; whoever receives the struct
 * connects them. The first two panels share the caller's canvas, while the third gets a canvas of
 * its own.
 */
#include "game/scenes/PauseUi.h"

#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameUi.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

constexpr Vector2 kButtonSize{600, 140};
// Distance between button centres. With buttons 140 tall it leaves a gap of 40, so change it
// together with kButtonSize.
constexpr float kButtonStep = 180.0f;

void Title(ft::Scene& scene, ft::Transform* panel, std::string_view name, std::string_view text) {
  ft::Text* t =
      UiFactory::CreateText(scene, std::string(name), panel, {0, 420}, {960, 160}, std::string(text));
  t->fontSize = 96;
  t->alignment = ft::TextAnchor::MiddleCenter;
  t->bold = true;
  // The heading is decoration and should not catch presses.
  t->raycastTarget = false;
}

// The i-th of a column of buttons going down from `top`.
ft::Button* ColumnButton(ft::Scene& scene, ft::Transform* panel, std::string_view name,
                         std::string_view label, float top, int i) {
  return UiFactory::CreateButton(scene, std::string(name), panel,
                                 {0.0f, top - kButtonStep * static_cast<float>(i)}, kButtonSize,
                                 std::string(label));
}

void BuildPauseMenu(ft::Scene& scene, ft::Transform* canvas, PauseUi& ui) {
  ui.panelPause = Panel(scene, canvas, names::kPanelPause);
  ft::Transform* p = &ui.panelPause->transform();
  Title(scene, p, "TextPaused", "PAUSED");
  // The rows fall at 180, 0 and -180. The lowest ends at -250, well above the mute button, whose
  // top edge is at -425.
  ui.buttonContinue = ColumnButton(scene, p, names::kButtonContinue, "CONTINUE", 180.0f, 0);
  ui.buttonRestart = ColumnButton(scene, p, names::kButtonRestart, "RESTART", 180.0f, 1);
  ui.buttonQuit = ColumnButton(scene, p, names::kButtonQuit, "QUIT", 180.0f, 2);
  // The mute toggle shows its state as a picture (set by the pause flow).
  ui.buttonMute =
      UiFactory::CreateButton(scene, std::string(names::kButtonMute), p, {0, -500}, {150, 150}, "");
}

void BuildModeChooser(ft::Scene& scene, ft::Transform* canvas, PauseUi& ui) {
  ui.panelChooseMode = Panel(scene, canvas, names::kPanelChooseMode);
  ft::Transform* p = &ui.panelChooseMode->transform();
  Title(scene, p, "TextChooseMode", "CHOOSE A GAME");
  // Names and labels are paired by index, and the same index is used in modeButtons. A change of
  // order must be made in both arrays and agree with the order given for that field.
  constexpr std::array<std::string_view, 4> kNames = {names::kButtonMainGame, names::kButtonTimedGame,
                                                      names::kButtonSuddenDeath, names::kButtonLongRange};
  constexpr std::array<std::string_view, 4> kLabels = {"MAIN GAME", "TIMED GAME", "SUDDEN DEATH",
                                                       "LONG RANGE"};
  for (size_t i = 0; i < kNames.size(); ++i)
    ui.modeButtons[i] = ColumnButton(scene, p, kNames[i], kLabels[i], 200.0f, static_cast<int>(i));
}

void BuildBackKeyCanvas(ft::Scene& scene, PauseUi& ui) {
  // The sort order of 10 lifts this canvas above those with a lower one.
  ft::Canvas* canvas = UiFactory::CreateCanvas(scene, std::string(names::kBackKeyCanvas), 10);
  canvas->shrinkToFit = true;
  ui.backKeyCanvas = canvas->gameObject();
  ft::GameObject* panel = Panel(scene, &ui.backKeyCanvas->transform(), "PanelBackKey");
  panel->SetActive(true);  // the canvas itself is what the back key shows and hides
  ft::Transform* p = &panel->transform();
  Title(scene, p, "TextBackKeyPaused", "PAUSED");
  // Two rows starting at 90 land at 90 and -90, evenly about the centre.
  ui.buttonBackContinue = ColumnButton(scene, p, names::kButtonBackContinue, "CONTINUE", 90.0f, 0);
  ui.buttonBackQuit = ColumnButton(scene, p, names::kButtonBackQuit, "QUIT GAME", 90.0f, 1);
}

}  // namespace

// The returned struct holds plain pointers to objects created in the scene, so it must not be used
// after they are destroyed.
PauseUi BuildPauseUi(ft::Scene& scene, ft::Transform* canvas) {
  PauseUi ui;
  BuildPauseMenu(scene, canvas, ui);
  BuildModeChooser(scene, canvas, ui);
  BuildBackKeyCanvas(scene, ui);
  return ui;
}

}  // namespace game
