/*
 * Redraws the score label on request instead of on every update. A restart zeroes the running
 * goals and points and raises the redraw request, which Update then serves.
 */
#include "game/scoring/scriptdisplaycurrentgamescore.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/scoring/ScoreText.h"

namespace game {

void scriptdisplaycurrentgamescore::Start() {
  StartFunction();
}

void scriptdisplaycurrentgamescore::StartFunction() {
  signals::kRunningScorePoints.Set(0);
  signals::kRunningScoreGoal.Set(0);
  signals::kDisplayedScoreCanBeUpdated.Set(true);
}

void scriptdisplaycurrentgamescore::Update() {
  if (signals::kRestartDisplayCurrentGameScore.Take()) {
    StartFunction();
    // The request just raised by StartFunction is left for the next update, which draws the zeroed
    // score.
    return;
  }
  if (!signals::kDisplayedScoreCanBeUpdated.Take()) return;
  const int g = signals::kRunningScoreGoal.Get();
  const int p = signals::kRunningScorePoints.Get();
  intCombined = CombinedScore(g, p);
  if (auto* label = gameObject()->GetComponent<ft::Text>()) label->text = ScoreText("SCORE", g, p);
  signals::kCurrentScore.Set(intCombined);
}

}  // namespace game
