#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace freetaker::server {

enum class Span { Today, Week, Month, AllTime };

// The leaderboard ids clients use: the eight player-board mode ids, the county board and the spans.
class BoardCatalogue {
 public:
  static constexpr std::string_view kCountyMode = "county_total";

  static constexpr int kPlayerModeCount = 8;

  // The player-board mode ids in index order: "main_game_free" ... "long_range_paid_football".
  static const std::array<std::string_view, kPlayerModeCount>& PlayerModes();
  // "main_game_free", "timed_game_paid_football" and the other six.
  static bool IsPlayerMode(std::string_view modeId) { return PlayerModeIndex(modeId).has_value(); }
  // 0 to kPlayerModeCount - 1 for a player-board mode id.
  static std::optional<int> PlayerModeIndex(std::string_view modeId);

  // "today", "week", "this_month", "all_time".
  static std::optional<Span> PlayerSpan(std::string_view spanId);

  // "county_today", "county_week", "county_month", "county_all_time".
  static std::optional<Span> CountySpan(std::string_view spanId);
};

}  // namespace freetaker::server
