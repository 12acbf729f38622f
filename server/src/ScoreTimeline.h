#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace freetaker::server {

// A player's running score through a head-to-head match, as the client reports it with its final
// score: "SECOND:GOALS:POINTS" entries joined by commas, the seconds counted from the start of the
// match clock and strictly increasing, the last entry the final score ("3:0:1,17:1:1,58:1:2").
struct TimelineEntry {
  int second = 0;
  int goals = 0;
  int points = 0;
  bool operator==(const TimelineEntry&) const = default;
};

class ScoreTimeline {
 public:
  static constexpr size_t kMaxEntries = 300;
  static constexpr int kMaxSecond = 3600;

  // The entries of a well-formed timeline that ends at the final score; nullopt otherwise. An empty
  // text is the timeline of a player who never scored, and only fits a final score of 0-0.
  static std::optional<std::vector<TimelineEntry>> Parse(std::string_view text, int finalGoals,
                                                         int finalPoints);
};

}  // namespace freetaker::server
