/*
 * Formats a reply of three integers parted by single asterisks as the live statistics text, and
 * gives none for a reply of another shape.
 */
#include "game/online/LiveStatsReply.h"

#include <charconv>

#include "game/online/LeaderboardReply.h"

namespace game::online {

std::optional<std::string> LiveStatsText(std::string_view body) {
  long long n[3] = {};
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t star = body.find('*', from);
    // The first two numbers need an asterisk after them and the third must have none, so "5*6" and
    // "5*6*7*8" are both rejected.
    if ((i < 2) == (star == std::string_view::npos)) return std::nullopt;
    const std::string_view piece = body.substr(from, (i < 2 ? star : body.size()) - from);
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n[i]);
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    from = star + 1;
  }
  return "Live Stats Today (All Players)\nGames Played: " + GroupThousands(n[0]) +
         "  Shots Taken: " + GroupThousands(n[1]) + "  \nPoints Scored: " + GroupThousands(n[2]);
}

}  // namespace game::online
