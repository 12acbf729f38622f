/*
 * Writes leaderboard rows as a JSON text and reads such a text back into rows. Both directions
 * walk the same key table, so a field added there is written and read without further changes.
 */
#include "game/online/LeaderboardDocument.h"

#include <array>

#include "engine/net/Json.h"

namespace game::online {

namespace {

using Field = std::string LeaderboardRow::*;
struct Key {
  std::string_view name;
  Field field;
};
// Pairs each JSON key with the row member it fills. The order here is the order of the keys in the
// written object.
constexpr std::array<Key, 6> kKeys = {{
    {"position", &LeaderboardRow::position},
    {"name", &LeaderboardRow::name},
    {"county", &LeaderboardRow::county},
    {"score", &LeaderboardRow::score},
    {"flagURL", &LeaderboardRow::flagURL},
    {"os", &LeaderboardRow::os},
}};

constexpr std::string_view kBreak = "\r\n";

}  // namespace

std::string WriteLeaderboardDocument(const std::vector<LeaderboardRow>& rows) {
  std::string out = "{";
  out += kBreak;
  out += "    \"scores\":[";
  for (size_t r = 0; r < rows.size(); ++r) {
    out += "        ";
    out += kBreak;
    out += "{";
    out += kBreak;
    for (size_t k = 0; k < kKeys.size(); ++k) {
      // dump() escapes quotation marks, backslashes and control characters; bytes that are not
      // UTF-8 become U+FFFD rather than an unreadable document.
      out += "            \"" + std::string(kKeys[k].name) + "\":" +
             ft::Json(rows[r].*kKeys[k].field).dump(-1, ' ', false, ft::Json::error_handler_t::replace);
      // JSON allows no comma after the last member, so it is written only between members, and
      // likewise between rows below.
      if (k + 1 < kKeys.size()) out += ",";
      out += kBreak;
    }
    out += "        }";
    if (r + 1 < rows.size()) out += ",";
  }
  out += kBreak;
  out += "    ]";
  out += kBreak;
  out += "}";
  return out;
}

std::optional<std::vector<LeaderboardRow>> ReadLeaderboardDocument(std::string_view json) {
  const std::optional<ft::Json> doc = ft::ParseJson(json);
  // A document of the wrong shape gives none, whereas an empty "scores" array gives an empty list;
  // callers can tell the two apart.
  if (!doc || !doc->is_object()) return std::nullopt;
  const auto scores = doc->find("scores");
  if (scores == doc->end() || !scores->is_array()) return std::nullopt;
  std::vector<LeaderboardRow> rows;
  for (const ft::Json& element : *scores) {
    if (!element.is_object()) continue;
    LeaderboardRow row;
    for (const Key& k : kKeys) {
      const auto value = element.find(k.name);
      // The type check comes first because get<std::string>() throws on a number or null.
      if (value != element.end() && value->is_string()) row.*k.field = value->get<std::string>();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace game::online
