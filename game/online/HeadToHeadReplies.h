#pragma once
// The server's head-to-head replies: the lobby's two values ("name*****county"), the opponent's
// score ("goals*****points") and a game's tag.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game::online {

struct MatchScore {
  int goals = 0, points = 0;
  int Combined() const { return 3 * goals + points; }
  bool operator==(const MatchScore&) const = default;
};

// The first and sixth pieces between asterisks of a two-value reply; missing pieces are empty.
std::pair<std::string, std::string> ReadTwoValues(std::string_view reply);

// The opponent's goals and points: a two-value reply whose both values are whole decimal numbers
// from 0 to kMaxGoalsOrPoints (leaderboard replies), and nothing else after them. None otherwise.
std::optional<MatchScore> ReadMatchScore(std::string_view reply);

// A tag as the server issues them: 22 characters of base64url. Anything else (an error page, an
// empty body) is not a game to join.
bool IsWellFormedTag(std::string_view tag);

}  // namespace game::online
