/*
 * Polls the achieved bonus and rewrites the label when it changes.
 */
#include "game/shot/script_bonus_text.h"

#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"

namespace game {

void script_bonus_text::Update() {
  strBonusNow = signals::kBonusAchieved.Get();
  ft::Text* label = objTextBonus ? objTextBonus->GetComponent<ft::Text>() : nullptr;
  // Comparing with last frame leaves text set elsewhere alone until the bonus changes.
  if (label && strBonusNow != strBonusPrevious && strBonusNow != label->text) label->text = strBonusNow;
  strBonusPrevious = strBonusNow;
}

}  // namespace game
