/*
 * Translates between a board as the game knows it and the texts the server and the screen use for
 * it. Two constant tables hold the texts; ModeId, SpanId and Title look them up, and FetchPath
 * joins the ids into a query.
 */
#include "game/online/LeaderboardBoards.h"

#include <array>

#include "engine/net/UrlEscape.h"
#include "game/core/PrefKeys.h"

namespace game::online {

namespace {

// Rows must stay in the order of BoardFamily, because Info uses the enum value as the index.
constexpr std::array<FamilyInfo, 5> kFamilies = {{
    {BoardFamily::MainGame, values::kBoardMainGame, "main_game_free", "Main Game"},
    {BoardFamily::TimedGame, values::kBoardTimedGame, "timed_game_paid", "Timed Game"},
    {BoardFamily::SuddenDeath, values::kBoardSuddenDeath, "sudden_death_paid", "Sudden Death"},
    {BoardFamily::LongRange, values::kBoardLongRange, "long_range_paid", "Long Range"},
    {BoardFamily::CountyTotal, values::kBoardCountyTotal, "county_total", "Hurling and Football"},
}};

struct SpanInfo {
  std::string_view playerId, countyId, suffix;
};
// Indexed by BoardSpan in the same way, so a new span needs its row at the matching place.
constexpr std::array<SpanInfo, 4> kSpans = {{
    {"today", "county_today", "(Today)"},
    {"week", "county_week", "(This Week)"},
    {"this_month", "county_month", "(This Month)"},
    {"all_time", "county_all_time", "(All Time)"},
}};

}  // namespace

const FamilyInfo& Info(BoardFamily family) {
  return kFamilies[static_cast<size_t>(family)];
}

std::optional<BoardFamily> FamilyFromStored(std::string_view stored) {
  for (const FamilyInfo& f : kFamilies)
    if (f.storedText == stored) return f.family;
  return std::nullopt;
}

std::optional<BoardFamily> FamilyOfGame(std::string_view selectedGameMode, bool longRange) {
  // An empty mode counts as the main game. The long-range flag matters only in this branch; a
  // timed game stays a timed game with the flag set.
  if (selectedGameMode == modes::kMainGame || selectedGameMode.empty())
    return longRange ? BoardFamily::LongRange : BoardFamily::MainGame;
  if (selectedGameMode == modes::kTimedGame) return BoardFamily::TimedGame;
  if (selectedGameMode == modes::kSuddenDeath) return BoardFamily::SuddenDeath;
  return std::nullopt;
}

std::string ModeId(BoardFamily family, bool hurling) {
  std::string id(Info(family).hurlingId);
  // The county totals cover both sports under one id, so the suffix is left off there.
  if (family != BoardFamily::CountyTotal && !hurling) id += kFootballSuffix;
  return id;
}

std::string_view SpanId(BoardFamily family, BoardSpan span) {
  const SpanInfo& s = kSpans[static_cast<size_t>(span)];
  return family == BoardFamily::CountyTotal ? s.countyId : s.playerId;
}

std::string Title(BoardFamily family, BoardSpan span) {
  return std::string(Info(family).title) + " " + std::string(kSpans[static_cast<size_t>(span)].suffix);
}

std::string FetchPath(std::string_view path, BoardFamily family, bool hurling, int version, BoardSpan span) {
  std::string out(path);
  // Timed football, version 2, this month gives
  // "?mode=timed_game_paid_football&version=2&timespan=this_month" after the path.
  out += "?mode=" + ft::UrlEscape(ModeId(family, hurling));
  out += "&version=" + std::to_string(version);
  out += "&timespan=" + ft::UrlEscape(SpanId(family, span));
  return out;
}

}  // namespace game::online
