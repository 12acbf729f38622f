/*
 * Reads a server reply into a RecordedMatch, writes timelines as text and looks up the score at a
 * given second. FromReply splits the reply, then reads the numbers through Decimal and the entries
 * through ParseTimeline; one malformed part rejects the whole reply. ParseTimeline accepts only
 * strictly rising seconds, and ScoreAt relies on that order.
 */
#include "game/core/RecordedMatch.h"

#include <charconv>

#include "game/core/AsteriskFields.h"

namespace game {

std::optional<RecordedMatch> RecordedMatch::current;

namespace {

std::optional<int> Decimal(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check refuses trailing text such as "12x", and the sign check is needed because
  // from_chars accepts "-3".
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

std::optional<std::vector<TimelineEntry>> ParseTimeline(std::string_view text) {
  std::vector<TimelineEntry> out;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t a = entry.find(':');
    const size_t b = a == std::string_view::npos ? a : entry.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    const auto second = Decimal(entry.substr(0, a));
    const auto goals = Decimal(entry.substr(a + 1, b - a - 1));
    // A third colon stays in this last part, so Decimal refuses it.
    const auto points = Decimal(entry.substr(b + 1));
    if (!second || !goals || !points || (!out.empty() && *second <= out.back().second)) return std::nullopt;
    out.push_back({*second, *goals, *points});
  }
  return out;
}

}  // namespace

std::string TimelineText(const std::vector<TimelineEntry>& timeline) {
  std::string text;
  for (const TimelineEntry& e : timeline) {
    if (!text.empty()) text += ',';
    text += std::to_string(e.second) + ":" + std::to_string(e.goals) + ":" + std::to_string(e.points);
  }
  return text;
}

std::pair<int, int> RecordedMatch::ScoreAt(int second) const {
  std::pair<int, int> score{0, 0};
  for (const TimelineEntry& e : timeline) {
    // With entries 10:0:1 and 25:1:1, second 20 stops at the later entry and gives 0-1.
    if (e.second > second) break;
    score = {e.goals, e.points};
  }
  return score;
}

std::optional<RecordedMatch> RecordedMatch::FromReply(std::string_view reply) {
  const std::vector<std::string_view> pieces = SplitAtAsterisks(reply);
  // Five fields joined by four runs of five asterisks make 4 * 5 + 1 = 21 pieces, with the fields
  // at every fifth index.
  if (pieces.size() != 21) return std::nullopt;
  const auto goals = Decimal(pieces[10]);
  const auto points = Decimal(pieces[15]);
  auto timeline = ParseTimeline(pieces[20]);
  if (pieces[0].empty() || !goals || !points || !timeline) return std::nullopt;
  return RecordedMatch{std::string(pieces[0]), std::string(pieces[5]), *goals, *points, std::move(*timeline)};
}

}  // namespace game
