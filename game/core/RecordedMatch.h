#pragma once
// A recorded opponent: one side of a past head-to-head match as the server kept it (name, county,
// final score and the running score second by second), replayed on the opponent's score line when
// nobody was there to play live.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct TimelineEntry {
  int second = 0;  // of the match clock, 0 at the first tick
  int goals = 0;
  int points = 0;
  bool operator==(const TimelineEntry&) const = default;
};

// The longest timeline the server keeps; a longer one is not sent.
inline constexpr size_t kMaxTimelineEntries = 300;
inline constexpr int kMaxTimelineSecond = 3600;

// "SECOND:GOALS:POINTS" entries joined by commas, as the server takes and gives them.
std::string TimelineText(const std::vector<TimelineEntry>& timeline);

struct RecordedMatch {
  std::string name, county;
  int goals = 0, points = 0;  // the final score
  std::vector<TimelineEntry> timeline;

  // Goals and points at `second`: the last entry at or before it, 0-0 before the first.
  std::pair<int, int> ScoreAt(int second) const;

  // The server's "name*****county*****goals*****points*****timeline"; nullopt when anything in it is
  // malformed (a recording that cannot be replayed exactly is not offered).
  static std::optional<RecordedMatch> FromReply(std::string_view reply);

  // The recorded opponent of the coming or current match; empty in a live match. The lobby sets it,
  // the match clock and the result scene read it.
  static std::optional<RecordedMatch> current;
};

}  // namespace game
