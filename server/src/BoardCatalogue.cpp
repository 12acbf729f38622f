/*
 * Translates the ids used by clients into a board index or a Span by linear search through small
 * constant tables. Matching is exact, and an unknown id gives nullopt rather than a default.
 */
#include "BoardCatalogue.h"

#include <array>
#include <utility>

namespace freetaker::server {
namespace {

// The position in this array is the index PlayerModeIndex returns, so reordering the entries
// renumbers the boards. Each football mode sits four places after its counterpart:
// "timed_game_paid" is 1 and "timed_game_paid_football" is 5.
constexpr std::array<std::string_view, BoardCatalogue::kPlayerModeCount> kPlayerModes = {
    "main_game_free",
    "timed_game_paid",
    "sudden_death_paid",
    "long_range_paid",
    "main_game_free_football",
    "timed_game_paid_football",
    "sudden_death_paid_football",
    "long_range_paid_football"};

struct SpanIds {
  Span span;
  std::string_view player;
  std::string_view county;
};

// Both ids are spelled out because they don't follow one pattern: the month is "this_month" for
// players but "county_month" for counties.
constexpr std::array<SpanIds, 4> kSpans = {{{Span::Today, "today", "county_today"},
                                            {Span::Week, "week", "county_week"},
                                            {Span::Month, "this_month", "county_month"},
                                            {Span::AllTime, "all_time", "county_all_time"}}};

}  // namespace

const std::array<std::string_view, BoardCatalogue::kPlayerModeCount>& BoardCatalogue::PlayerModes() {
  return kPlayerModes;
}

std::optional<int> BoardCatalogue::PlayerModeIndex(std::string_view modeId) {
  for (size_t i = 0; i < kPlayerModes.size(); ++i) {
    if (kPlayerModes[i] == modeId) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<Span> BoardCatalogue::PlayerSpan(std::string_view spanId) {
  for (const auto& ids : kSpans) {
    if (ids.player == spanId) return ids.span;
  }
  return std::nullopt;
}

std::optional<Span> BoardCatalogue::CountySpan(std::string_view spanId) {
  for (const auto& ids : kSpans) {
    if (ids.county == spanId) return ids.span;
  }
  return std::nullopt;
}

}  // namespace freetaker::server
