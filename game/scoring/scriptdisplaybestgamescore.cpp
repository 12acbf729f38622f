/*
 * Draws the stored best game for the current mode and sport, at start and again when the restart
 * signal is taken. Goals and points are separate records, read with the same mode and sport so
 * that the pair belongs together.
 */
#include "game/scoring/scriptdisplaybestgamescore.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/scoring/ScoreText.h"

namespace game {

std::optional<RecordMode> scriptdisplaybestgamescore::ShownMode() {
  return RecordModeFor(signals::kSelectedGameMode.Get(), signals::kLongRangeMode.Get());
}

void scriptdisplaybestgamescore::Start() {
  StartFunction();
}

void scriptdisplaybestgamescore::Update() {
  if (signals::kRestartBestScore.Take()) StartFunction();
}

void scriptdisplaybestgamescore::StartFunction() {
  if (signals::kThisIsMultiplayer.Get()) return;
  const std::optional<RecordMode> mode = ShownMode();
  // Leaving here, or in a multiplayer game, keeps both the label and intCombined as they were.
  if (!mode) return;
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  const int g = signals::RecordCount(RecordFamily::HighScoreGoals, *mode, hurling).Get();
  const int p = signals::RecordCount(RecordFamily::HighScorePoints, *mode, hurling).Get();
  intCombined = CombinedScore(g, p);
  if (auto* label = gameObject()->GetComponent<ft::Text>()) label->text = ScoreText("BEST", g, p);
}

}  // namespace game
