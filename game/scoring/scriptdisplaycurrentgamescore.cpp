#include "game/scoring/scriptdisplaycurrentgamescore.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/scoring/ScoreText.h"

namespace game {

using ft::Prefs;

void scriptdisplaycurrentgamescore::Start() {
  StartFunction();
}

void scriptdisplaycurrentgamescore::StartFunction() {
  Prefs::SetInt(keys::kRunningScorePoints, 0);
  Prefs::SetInt(keys::kRunningScoreGoal, 0);
  Prefs::SetString(keys::kDisplayedScoreCanBeUpdated, flags::kYes);
}

void scriptdisplaycurrentgamescore::Update() {
  if (Prefs::GetString(keys::kRestartDisplayCurrentGameScore) == flags::kYes) {
    Prefs::SetString(keys::kRestartDisplayCurrentGameScore, flags::kNo);
    StartFunction();
    return;
  }
  if (Prefs::GetString(keys::kDisplayedScoreCanBeUpdated) != flags::kYes) return;
  const int g = Prefs::GetInt(keys::kRunningScoreGoal);
  const int p = Prefs::GetInt(keys::kRunningScorePoints);
  intCombined = CombinedScore(g, p);
  if (auto* label = gameObject()->GetComponent<ft::Text>()) label->text = ScoreText("SCORE", g, p);
  Prefs::SetInt(keys::kCurrentScore, intCombined);
  Prefs::SetString(keys::kDisplayedScoreCanBeUpdated, flags::kNo);
}

}  // namespace game
