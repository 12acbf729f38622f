#pragma once
// The server's leaderboard replies: fields joined by 25 asterisks, rows of a fixed number of fields
// one after another. Turned here into the list's rows and into today's combined scores by rank.
#include <string>
#include <string_view>
#include <vector>

#include "game/online/LeaderboardDocument.h"

namespace game::online {

inline constexpr std::string_view kFieldSeparator = "*************************";
inline constexpr size_t kMaxPlayerRows = 1000;
inline constexpr size_t kMaxCountyRows = 33;
// Goals or points beyond this are no game's; a reply holding more is not read (their combined
// score must not overflow).
inline constexpr int kMaxGoalsOrPoints = 1'000'000;

std::vector<std::string> SplitFields(std::string_view body);

// Player board rows (position, name, county, score, os); half a row at the end is left out. Each
// row's flag address is `serverBase` + "/flags/" + county + ".jpg".
std::vector<LeaderboardRow> PlayerBoardRows(std::string_view body, std::string_view serverBase);
// County board rows (position, total, county, posts): the name is the county, the score the total
// grouped by thousands with " POINTS"; a row whose total does not begin with an integer is left out.
std::vector<LeaderboardRow> CountyBoardRows(std::string_view body, std::string_view serverBase);

// Combined scores (3 x goals + points) of the rows of a four-field reply, best first, reading up to
// the first row whose score is not "goals-points" with both from 0 to kMaxGoalsOrPoints.
std::vector<int> CombinedScores(std::string_view body);

// 1234567 -> "1,234,567"; -1234 -> "-1,234".
std::string GroupThousands(long long value);

// The county index a flag address names: only the part after the last "/flags/" counts, compared
// without case; when several county ids are in it the highest index wins ("westmeath" over
// "meath"); 0 when none is.
int FlagIndexFromUrl(std::string_view flagUrl);

}  // namespace game::online
