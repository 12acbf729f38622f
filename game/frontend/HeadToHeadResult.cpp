/*
 * Fills the result labels after a match and decides the verdict. Start writes this player's side
 * from the store, then shows a recorded opponent's score at once or starts a coroutine that
 * fetches a live opponent's. Both paths end in ShowOpponentsScore, which reads the stored running
 * score again, so that score must stay untouched until the reply has arrived.
 */
#include "game/frontend/HeadToHeadResult.h"

#include <optional>
#include <string>

#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "game/assets/Counties.h"
#include "game/core/RecordedMatch.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/StartOrJoinGame.h"
#include "game/online/HeadToHeadReplies.h"

namespace game {

namespace {

using namespace menu;

void SetText(const ft::Ref<ft::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

// A goal is worth three points: 2 goals and 5 points give "2-5 (11)".
std::string ScoreLine(int goals, int points) {
  return std::to_string(goals) + "-" + std::to_string(points) + " (" + std::to_string(goals * 3 + points) +
         ")";
}

}  // namespace

void HeadToHeadResult::Start() {
  SetText(txtOwnName, kUserName1.Get());
  const int county = kCountyInt.Get();
  // An index outside the county table leaves the label as it was.
  if (county >= 0 && county < assets::kCountyCount)
    SetText(txtOwnCounty, assets::Counties()[static_cast<size_t>(county)].name);
  SetText(txtOwnScore, ScoreLine(kRunningScoreGoal.Get(), kRunningScorePoints.Get()));
  SetText(txtOpponentName, StartOrJoinGame::strOpponentName);
  SetText(txtOpponentCounty, StartOrJoinGame::strOpponentCounty);
  // The recording's own name and county replace the lobby's values written just above.
  if (const std::optional<RecordedMatch>& recorded = RecordedMatch::current) {
    SetText(txtOpponentName, recorded->name);
    SetText(txtOpponentCounty, recorded->county);
    SetText(txtRecorded, kRecorded);
    ShowOpponentsScore(recorded->goals, recorded->points);
    return;
  }
  StartCoroutine(FetchOpponentsScore());
}

void HeadToHeadResult::ShowOpponentsScore(int goals, int points) {
  SetText(txtOpponentScore, ScoreLine(goals, points));
  const int own = kRunningScoreGoal.Get() * 3 + kRunningScorePoints.Get();
  const int theirs = goals * 3 + points;
  // Totals decide, not goals: 1-4 (7) beats 2-0 (6).
  SetText(txtVerdict, own > theirs ? kWon : own < theirs ? kLost : kDraw);
}

ft::Routine HeadToHeadResult::FetchOpponentsScore() {
  ft::WebRequestPtr r = ft::Web::Get(
      ServerUrl("/multiplayer/get_opponents_score.php?player=" + ft::UrlEscape(kMultiplayer1Or2.Get()) +
                "&game_tag=" + ft::UrlEscape(kCurrentGameTag.Get())));
  co_await ft::WaitForRequest(r);
  const std::optional<online::MatchScore> score = online::ReadMatchScore(r->text());
  // A reply that does not parse as a score counts as a failure too; the verdict label then carries
  // the message and the opponent's score is not written.
  if (!r->outcome() || r->status() != 200 || !score) {
    SetText(txtVerdict, StartOrJoinGame::kCannotReach);
    co_return;
  }
  ShowOpponentsScore(score->goals, score->points);
}

}  // namespace game
