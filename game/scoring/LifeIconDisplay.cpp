#include "game/scoring/LifeIconDisplay.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/core/PrefKeys.h"

namespace game {

using ft::Prefs;

std::optional<bool> LifeIconDisplay::Drawn(int icon) {
  const std::string mode = Prefs::GetString(keys::kSelectedGameMode);
  if (mode == modes::kSuddenDeath || mode == modes::kTimedGame) return false;
  if (mode == modes::kTraining) return icon == 1 ? std::nullopt : std::optional<bool>(false);
  if (mode != modes::kMainGame) return std::nullopt;
  const int lives = Prefs::GetInt(keys::kLivesRemaining);
  // Icon 1 shows as soon as the offer is accepted, before the life itself is granted.
  if (icon == 1) return lives != 0 || Prefs::GetString(keys::kExtraLifeRequested) == flags::kYes;
  return lives > icon - 1;
}

void LifeIconDisplay::Start() {
  auto* image = gameObject()->GetComponent<ft::RawImage>();
  if (!image) return;
  image->texture = hurlingFootballImageArray[IsHurling(Prefs::GetString(keys::kHurlingOrFootball)) ? 0 : 1];
}

void LifeIconDisplay::Update() {
  if (iconNumber_ == 1 && Prefs::GetString(keys::kRestartDisplaySliotar1) == flags::kYes) {
    Prefs::SetString(keys::kRestartDisplaySliotar1, flags::kNo);
    return;
  }
  auto* image = gameObject()->GetComponent<ft::RawImage>();
  if (!image) return;
  if (const std::optional<bool> drawn = Drawn(iconNumber_)) image->enabled = *drawn;
}

}  // namespace game
