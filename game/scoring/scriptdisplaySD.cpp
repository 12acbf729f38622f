/*
 * Rewrites the label on its own object on every update from the selected game mode, so a mode
 * change shows without a restart signal.
 */
#include "game/scoring/scriptdisplaySD.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"

namespace game {

std::string_view scriptdisplaySD::ModeText(std::string_view mode) {
  if (mode == modes::kSuddenDeath) return "SUDDEN DEATH";
  if (mode == modes::kTraining) return "TRAINING";
  // The empty text clears a label left from another mode.
  return "";
}

void scriptdisplaySD::Update() {
  if (auto* label = gameObject()->GetComponent<ft::Text>())
    label->text = std::string(ModeText(signals::kSelectedGameMode.Get()));
}

}  // namespace game
