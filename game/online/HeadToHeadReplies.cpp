/*
 * Parses the short texts of a head-to-head game strictly, so that an error page or a cut-off reply
 * yields no score or tag instead of a wrong one.
 */
#include "game/online/HeadToHeadReplies.h"

#include <charconv>
#include <vector>

#include "game/core/AsteriskFields.h"
#include "game/online/LeaderboardReply.h"

namespace game::online {

namespace {

constexpr size_t kTagLength = 22;

std::optional<int> GoalsOrPoints(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Requiring the parse to end at the last character rejects "12a", which from_chars alone would
  // accept as 12.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > kMaxGoalsOrPoints)
    return std::nullopt;
  return v;
}

}  // namespace

std::pair<std::string, std::string> ReadTwoValues(std::string_view reply) {
  const std::vector<std::string_view> pieces = SplitAtAsterisks(reply);
  return {std::string(pieces[0]), pieces.size() >= 6 ? std::string(pieces[5]) : std::string()};
}

std::optional<MatchScore> ReadMatchScore(std::string_view reply) {
  const std::vector<std::string_view> pieces = SplitAtAsterisks(reply);
  if (pieces.size() != 6) return std::nullopt;
  // "2*****11" splits into "2", four empty pieces and "11", giving 2 goals and 11 points; text in
  // one of the middle pieces voids the reply.
  for (size_t i = 1; i < 5; ++i)
    if (!pieces[i].empty()) return std::nullopt;
  const std::optional<int> goals = GoalsOrPoints(pieces[0]);
  const std::optional<int> points = GoalsOrPoints(pieces[5]);
  if (!goals || !points) return std::nullopt;
  return MatchScore{*goals, *points};
}

bool IsWellFormedTag(std::string_view tag) {
  if (tag.size() != kTagLength) return false;
  for (char c : tag) {
    // The ranges are spelled out because isalnum depends on the locale.
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace game::online
