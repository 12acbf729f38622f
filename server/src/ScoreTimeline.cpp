/*
 * Reads the timeline entry by entry and refuses the whole text at the first bad one. The running
 * score is compared with the final score only once all entries are read.
 */
#include "ScoreTimeline.h"

#include "InputRules.h"

namespace freetaker::server {

std::optional<std::vector<TimelineEntry>> ScoreTimeline::Parse(std::string_view text, int finalGoals,
                                                               int finalPoints) {
  std::vector<TimelineEntry> entries;
  while (!text.empty()) {
    if (entries.size() == kMaxEntries) return std::nullopt;
    const size_t comma = text.find(',');
    std::string_view entry = text.substr(0, comma);
    // For "3:0:1,17:1:1" the first pass takes "3:0:1" and leaves "17:1:1"; the second finds no
    // comma and leaves nothing, which ends the loop.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (comma != std::string_view::npos && text.empty()) return std::nullopt;  // a trailing comma
    const size_t a = entry.find(':');
    // Without a first colon, b takes npos too, because a + 1 would wrap to 0.
    const size_t b = a == std::string_view::npos ? a : entry.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    auto second = InputRules::ParseInt(entry.substr(0, a), 0, kMaxSecond);
    auto goals = InputRules::ParseInt(entry.substr(a + 1, b - a - 1), 0, InputRules::kMaxGoals);
    auto points = InputRules::ParseInt(entry.substr(b + 1), 0, InputRules::kMaxPoints);
    if (!second || !goals || !points) return std::nullopt;
    if (!entries.empty() && *second <= entries.back().second) return std::nullopt;
    entries.push_back({static_cast<int>(*second), static_cast<int>(*goals), static_cast<int>(*points)});
  }
  // With no entries the default 0-0 stands in for the last score.
  const TimelineEntry last = entries.empty() ? TimelineEntry{} : entries.back();
  if (last.goals != finalGoals || last.points != finalPoints) return std::nullopt;
  return entries;
}

}  // namespace freetaker::server
