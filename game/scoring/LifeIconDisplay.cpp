/*
 * Draws one life icon by polling the game signals. Start picks the texture once, and Update copies
 * the answer of the static Drawn to the image's enabled flag; an empty answer leaves that flag
 * untouched.
 */
#include "game/scoring/LifeIconDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameSignals.h"

namespace game {

std::optional<bool> LifeIconDisplay::Drawn(int icon) {
  const std::string mode = signals::kSelectedGameMode.Get();
  if (mode == modes::kSuddenDeath || mode == modes::kTimedGame) return false;
  if (mode == modes::kTraining) return icon == 1 ? std::nullopt : std::optional<bool>(false);
  if (mode != modes::kMainGame) return std::nullopt;
  const int lives = signals::kLivesRemaining.Get();
  // Icon 1 shows as soon as the offer is accepted, before the life itself is granted.
  if (icon == 1) return lives != 0 || signals::kExtraLifeRequested.Is(signals::OfferAnswer::Yes);
  // With 2 lives, icon 2 is drawn (2 > 1) and icon 3 is not (2 > 2 fails).
  return lives > icon - 1;
}

void LifeIconDisplay::Start() {
  auto* image = gameObject()->GetComponent<ft::RawImage>();
  if (!image) return;
  image->texture = hurlingFootballImageArray[IsHurling(signals::kHurlingOrFootball.Get()) ? 0 : 1];
}

void LifeIconDisplay::Update() {
  // In the frame that takes the restart key, icon 1 keeps its last state and is decided again in
  // the next one.
  if (iconNumber_ == 1 && signals::kRestartDisplaySliotar1.Take()) return;
  auto* image = gameObject()->GetComponent<ft::RawImage>();
  if (!image) return;
  if (const std::optional<bool> drawn = Drawn(iconNumber_)) image->enabled = *drawn;
}

}  // namespace game
