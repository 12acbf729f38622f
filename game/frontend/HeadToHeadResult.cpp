#include "game/frontend/HeadToHeadResult.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "game/assets/Counties.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/StartOrJoinGame.h"

namespace game {

namespace {

using namespace menu;

void SetText(const ft::Ref<ft::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

std::optional<int> Decimal(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string ScoreLine(int goals, int points) {
  return std::to_string(goals) + "-" + std::to_string(points) + " (" + std::to_string(goals * 3 + points) +
         ")";
}

}  // namespace

void HeadToHeadResult::Start() {
  SetText(txtOwnName, kUserName1.Get());
  const int county = kCountyInt.Get();
  if (county >= 0 && county < assets::kCountyCount)
    SetText(txtOwnCounty, assets::Counties()[static_cast<size_t>(county)].name);
  SetText(txtOwnScore, ScoreLine(kRunningScoreGoal.Get(), kRunningScorePoints.Get()));
  SetText(txtOpponentName, StartOrJoinGame::strOpponentName);
  SetText(txtOpponentCounty, StartOrJoinGame::strOpponentCounty);
  StartCoroutine(FetchOpponentsScore());
}

ft::Routine HeadToHeadResult::FetchOpponentsScore() {
  ft::WebRequestPtr r = ft::Web::Get(
      ServerUrl("/multiplayer/get_opponents_score.php?player=" + ft::UrlEscape(kMultiplayer1Or2.Get()) +
                "&game_tag=" + ft::UrlEscape(kCurrentGameTag.Get())));
  co_await ft::WaitForRequest(r);
  const std::string& text = r->text();
  const size_t cut = text.find("*****");
  const std::optional<int> goals = cut == std::string::npos ? std::nullopt : Decimal(text.substr(0, cut));
  const std::optional<int> points = cut == std::string::npos ? std::nullopt : Decimal(text.substr(cut + 5));
  if (!r->outcome() || r->status() != 200 || !goals || !points) {
    SetText(txtVerdict, StartOrJoinGame::kCannotReach);
    co_return;
  }
  SetText(txtOpponentScore, ScoreLine(*goals, *points));
  const int own = kRunningScoreGoal.Get() * 3 + kRunningScorePoints.Get();
  const int theirs = *goals * 3 + *points;
  SetText(txtVerdict, own > theirs ? kWon : own < theirs ? kLost : kDraw);
}

}  // namespace game
