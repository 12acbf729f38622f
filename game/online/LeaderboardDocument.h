#pragma once
// The leaderboard document handed from the controller to the list view: a JSON object whose "scores"
// array holds one object of six texts per row, in display order. Written pretty-printed with CR LF
// line breaks; read as JSON, so no text a player can choose (brackets, quotes, braces) changes which
// rows it holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::online {

struct LeaderboardRow {
  std::string position, name, county, score, flagURL, os;
  bool operator==(const LeaderboardRow&) const = default;
};

std::string WriteLeaderboardDocument(const std::vector<LeaderboardRow>& rows);
// The rows of a document. A row object's missing or non-text value reads as the empty text; an
// array element that is not an object is left out. None when the text is not a JSON object with a
// "scores" array.
std::optional<std::vector<LeaderboardRow>> ReadLeaderboardDocument(std::string_view json);

}  // namespace game::online
