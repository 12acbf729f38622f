#include "game/scoring/scriptdisplaybestgamescore.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/scoring/ScoreText.h"

namespace game {

using ft::Prefs;

std::optional<RecordMode> scriptdisplaybestgamescore::ShownMode() {
  return RecordModeFor(Prefs::GetString(keys::kSelectedGameMode),
                       IsLongRange(Prefs::GetString(keys::kLongRangeMode)));
}

void scriptdisplaybestgamescore::Start() {
  StartFunction();
}

void scriptdisplaybestgamescore::Update() {
  if (Prefs::GetString(keys::kRestartBestScore) == flags::kYes) {
    Prefs::SetString(keys::kRestartBestScore, flags::kNo);
    StartFunction();
  }
}

void scriptdisplaybestgamescore::StartFunction() {
  if (Prefs::GetString(keys::kThisIsMultiplayer) == flags::kYes) return;
  const std::optional<RecordMode> mode = ShownMode();
  if (!mode) return;
  const bool hurling = IsHurling(Prefs::GetString(keys::kHurlingOrFootball));
  const int g = Prefs::GetInt(RecordKey(RecordFamily::HighScoreGoals, *mode, hurling));
  const int p = Prefs::GetInt(RecordKey(RecordFamily::HighScorePoints, *mode, hurling));
  intCombined = CombinedScore(g, p);
  if (auto* label = gameObject()->GetComponent<ft::Text>()) label->text = ScoreText("BEST", g, p);
}

}  // namespace game
