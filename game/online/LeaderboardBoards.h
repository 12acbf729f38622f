#pragma once
// The boards the server keeps: a family ("currentGameMode": four player boards and the county
// totals) in one of four spans, and the addresses that fetch them.
#include <optional>
#include <string>
#include <string_view>

namespace game::online {

enum class BoardFamily { MainGame, TimedGame, SuddenDeath, LongRange, CountyTotal };
enum class BoardSpan { Today, Week, Month, AllTime };

struct FamilyInfo {
  BoardFamily family;
  std::string_view storedText;  // "currentGameMode"
  std::string_view hurlingId;   // the mode id; football adds kFootballSuffix (not the county board)
  std::string_view title;       // "Main Game"
};
inline constexpr std::string_view kFootballSuffix = "_football";

const FamilyInfo& Info(BoardFamily family);
// The family a "currentGameMode" text names; none for any other text (the empty text included).
std::optional<BoardFamily> FamilyFromStored(std::string_view stored);
// The family of the mode just played ("selectedGameMode" and the long-range flag); none for training
// and anything else that posts no score.
std::optional<BoardFamily> FamilyOfGame(std::string_view selectedGameMode, bool longRange);

// The server's mode id of a family in a sport ("timed_game_paid_football"; "county_total").
std::string ModeId(BoardFamily family, bool hurling);
// The span's id for that family ("this_month", "county_month").
std::string_view SpanId(BoardFamily family, BoardSpan span);
// "Long Range (This Month)".
std::string Title(BoardFamily family, BoardSpan span);

inline constexpr std::string_view kBoardPath = "/master/get_score_master(1).php";
inline constexpr std::string_view kThresholdPath = "/master/get_score_master.php";
inline constexpr std::string_view kPostPath = "/master/add_score_master.php";
inline constexpr std::string_view kRunningTotalsPath = "/master/get_points_running.php";

// Path and query of a fetch: path?mode=...&version=...&timespan=...
std::string FetchPath(std::string_view path, BoardFamily family, bool hurling, int version, BoardSpan span);

}  // namespace game::online
