#include "game/scoring/scriptdisplaySD.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

std::string_view scriptdisplaySD::ModeText(std::string_view mode) {
  if (mode == modes::kSuddenDeath) return "SUDDEN DEATH";
  if (mode == modes::kTraining) return "TRAINING";
  return "";
}

void scriptdisplaySD::Update() {
  if (auto* label = gameObject()->GetComponent<ft::Text>())
    label->text = std::string(ModeText(ft::Prefs::GetString(keys::kSelectedGameMode)));
}

}  // namespace game
