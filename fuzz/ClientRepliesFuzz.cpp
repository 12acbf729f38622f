// The game's readers of the server's replies, against any bytes: the player and county boards,
// today's combined scores, the leaderboard document the list view reads, the live statistics, the
// opponent's score, the lobby's two values, a game tag, a flag address and a recorded opponent.
//
// The whole input is read as each reply. Beyond not crashing: board rows are whole rows within the
// row limits; rows written as a leaderboard document read back the same (a text that is not UTF-8
// as some UTF-8 text); no reader throws; a score
// read is within the counts a game can reach; a flag address names a county index; a recorded
// opponent read has a name and a timeline of counts in order, replays each of its entries, and reads
// back the same from the server's writing.
// The same bytes also give values that the server's own reply writer (ReplyFields) turns into a
// reply, and each reader must get those values back: player and county rows, the live totals, the
// opponent's goals and points (or refuse counts out of range), a name and county, a recorded opponent
// with any timeline the server takes (read with the server's entries, every one).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ReplyFields.h"
#include "ScoreTimeline.h"
#include "engine/net/Json.h"
#include "game/core/RecordedMatch.h"
#include "game/online/HeadToHeadReplies.h"
#include "game/online/LeaderboardDocument.h"
#include "game/online/LeaderboardReply.h"
#include "game/online/LiveStatsReply.h"

using freetaker::fuzz::Check;
using freetaker::server::ReplyFields;
using freetaker::server::ScoreTimeline;
namespace online = game::online;

namespace {

constexpr std::string_view kBase = "http://127.0.0.1:1";

std::string WithoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

bool IsUtf8(const std::string& text) {
  try {
    (void)ft::Json(text).dump();
    return true;
  } catch (const ft::Json::type_error&) {
    return false;
  }
}

// The document keeps every row and every text that is UTF-8 (others read back as some UTF-8 text).
void CheckDocumentRoundTrip(const std::vector<online::LeaderboardRow>& rows) {
  const auto read = online::ReadLeaderboardDocument(online::WriteLeaderboardDocument(rows));
  Check(read && read->size() == rows.size(), "rows written as a document read back, every one");
  for (size_t r = 0; r < rows.size(); ++r)
    for (auto field :
         {&online::LeaderboardRow::position, &online::LeaderboardRow::name, &online::LeaderboardRow::county,
          &online::LeaderboardRow::score, &online::LeaderboardRow::flagURL, &online::LeaderboardRow::os}) {
      const std::string &written = rows[r].*field, &back = (*read)[r].*field;
      Check(IsUtf8(back), "a document's texts read back as UTF-8");
      if (IsUtf8(written)) Check(back == written, "a UTF-8 text in a document reads back the same");
    }
}

// The server's reply for a recorded opponent (get_recorded_opponent).
std::string RecordingReply(const std::string& name, const std::string& county, int goals, int points,
                           const std::string& timeline) {
  return ReplyFields(ReplyFields::kPairSeparator)
      .Add(name)
      .Add(county)
      .Add(goals)
      .Add(points)
      .Add(timeline)
      .Take();
}

bool SameRecording(const std::optional<game::RecordedMatch>& a, const game::RecordedMatch& b) {
  return a && a->name == b.name && a->county == b.county && a->goals == b.goals && a->points == b.points &&
         a->timeline == b.timeline;
}

void CheckRecordedOpponent(std::string_view bytes) {
  const auto read = game::RecordedMatch::FromReply(bytes);
  if (!read) return;
  Check(!read->name.empty() && read->goals >= 0 && read->points >= 0, "a recording has a name and counts");
  for (size_t i = 0; i < read->timeline.size(); ++i) {
    const game::TimelineEntry& e = read->timeline[i];
    Check(e.second >= 0 && e.goals >= 0 && e.points >= 0, "a timeline's counts are not negative");
    Check(i == 0 || e.second > read->timeline[i - 1].second, "a timeline's seconds increase");
    Check(read->ScoreAt(e.second) == std::pair(e.goals, e.points),
          "the replay shows each entry at its second");
  }
  if (!read->timeline.empty() && read->timeline.front().second > 0)
    Check(read->ScoreAt(read->timeline.front().second - 1) == std::pair(0, 0), "0-0 before the first entry");
  Check(SameRecording(game::RecordedMatch::FromReply(RecordingReply(
                          read->name, read->county, read->goals, read->points, TimelineText(read->timeline))),
                      *read),
        "a recording read is read the same from the server's writing");
}

// Any bytes as each reply.
void ReadAsEveryReply(std::string_view bytes) {
  const size_t fields = online::SplitFields(bytes).size();
  const auto players = online::PlayerBoardRows(bytes, kBase);
  Check(players.size() <= online::kMaxPlayerRows && players.size() <= fields / 5,
        "player rows are whole rows");
  const auto counties = online::CountyBoardRows(bytes, kBase);
  Check(counties.size() <= online::kMaxCountyRows && counties.size() <= (fields + 1) / 4,
        "county rows are whole rows");
  CheckDocumentRoundTrip(players);
  CheckDocumentRoundTrip(counties);
  const std::vector<int> scores = online::CombinedScores(bytes);
  Check(scores.size() <= online::kMaxPlayerRows && scores.size() <= fields / 4, "a score per whole row");
  for (int s : scores)
    Check(s >= 0 && s <= 4 * online::kMaxGoalsOrPoints, "a combined score a game can reach");
  try {
    if (auto rows = online::ReadLeaderboardDocument(bytes)) CheckDocumentRoundTrip(*rows);
  } catch (const std::exception&) {
    Check(false, "reading a document never throws");
  }
  if (online::LiveStatsText(bytes)) Check(std::count(bytes.begin(), bytes.end(), '*') == 2, "three totals");
  if (auto score = online::ReadMatchScore(bytes)) {
    Check(score->goals >= 0 && score->goals <= online::kMaxGoalsOrPoints && score->points >= 0 &&
              score->points <= online::kMaxGoalsOrPoints,
          "goals and points a game can reach");
    const std::string canonical =
        ReplyFields(ReplyFields::kPairSeparator).Add(score->goals).Add(score->points).Take();
    Check(online::ReadMatchScore(canonical) == score,
          "a score read is read the same from the server's writing");
  }
  (void)online::ReadTwoValues(bytes);
  if (online::IsWellFormedTag(bytes)) Check(bytes.size() == 22, "a tag has 22 characters");
  const int flag = online::FlagIndexFromUrl(bytes);
  Check(flag >= 0 && flag <= 31, "a flag address names a county index");
  CheckRecordedOpponent(bytes);
}

// A field the server can send: any text without the asterisk that separates fields.
std::string Field(FuzzedDataProvider& in) {
  std::string text = in.ConsumeRandomLengthString(24);
  std::erase(text, '*');
  return text;
}

// Values through the server's writer and back through the game's readers.
void WriteAndReadBack(FuzzedDataProvider& in) {
  const size_t rowCount = in.ConsumeIntegralInRange<size_t>(0, 6);
  ReplyFields players(ReplyFields::kBoardSeparator), counties(ReplyFields::kBoardSeparator);
  std::vector<online::LeaderboardRow> playerRows, countyRows;
  for (size_t r = 0; r < rowCount; ++r) {
    online::LeaderboardRow p{std::to_string(r + 1), Field(in), Field(in), Field(in), "", Field(in)};
    p.flagURL = std::string(kBase) + "/flags/" + p.county + ".jpg";
    players.Add(p.position).Add(p.name).Add(p.county).Add(p.score).Add(p.os);
    playerRows.push_back(p);
    const long long total = in.ConsumeIntegral<long long>();
    const std::string county = Field(in);
    counties.Add(static_cast<long long>(r + 1)).Add(total).Add(county).Add(in.ConsumeIntegral<int>());
    countyRows.push_back({std::to_string(r + 1), county, "", online::GroupThousands(total) + " POINTS",
                          std::string(kBase) + "/flags/" + county + ".jpg", "3"});
    Check(WithoutCommas(online::GroupThousands(total)) == std::to_string(total),
          "grouped thousands read back");
  }
  const std::string playerBody = players.Take();
  Check(online::PlayerBoardRows(playerBody, kBase) == playerRows,
        "the player rows the server wrote are read");
  Check(online::CountyBoardRows(counties.Take(), kBase) == countyRows,
        "the county rows the server wrote are read");

  long long totals[3];
  for (long long& t : totals) t = in.ConsumeIntegral<long long>();
  const auto text = online::LiveStatsText(
      ReplyFields(ReplyFields::kStatsSeparator).Add(totals[0]).Add(totals[1]).Add(totals[2]).Take());
  Check(text.has_value(), "the server's live statistics are read");
  for (long long t : totals)
    Check(text->find(": " + online::GroupThousands(t) + " ") != std::string::npos ||
              text->ends_with(": " + online::GroupThousands(t)),
          "each total is shown, grouped");

  const int goals = in.ConsumeIntegralInRange<int>(-2, online::kMaxGoalsOrPoints + 2);
  const int points = in.ConsumeIntegralInRange<int>(-2, online::kMaxGoalsOrPoints + 2);
  const auto score =
      online::ReadMatchScore(ReplyFields(ReplyFields::kPairSeparator).Add(goals).Add(points).Take());
  const auto inRange = [](int v) { return v >= 0 && v <= online::kMaxGoalsOrPoints; };
  if (inRange(goals) && inRange(points))
    Check(score == online::MatchScore{goals, points}, "the opponent's score is read as sent");
  else
    Check(!score, "counts no game reaches are refused");

  const std::string name = Field(in), county = Field(in);
  Check(online::ReadTwoValues(ReplyFields(ReplyFields::kPairSeparator).Add(name).Add(county).Take()) ==
            std::pair(name, county),
        "the lobby's name and county are read as sent");

  // A recording as the server keeps it: a timeline it took with a finish, served as it was sent.
  std::string timeline = in.ConsumeRandomLengthString(64);
  std::erase(timeline, '*');
  const auto asRead = game::RecordedMatch::FromReply(RecordingReply(name, county, 0, 0, timeline));
  const auto last = asRead && !asRead->timeline.empty() ? asRead->timeline.back() : game::TimelineEntry{};
  if (const auto kept = ScoreTimeline::Parse(timeline, last.goals, last.points)) {
    const auto served =
        game::RecordedMatch::FromReply(RecordingReply(name, county, last.goals, last.points, timeline));
    game::RecordedMatch sent{name, county, last.goals, last.points, {}};
    for (const auto& e : *kept) sent.timeline.push_back({e.second, e.goals, e.points});
    if (name.empty())
      Check(!served, "a recording without a name is not offered");
    else
      Check(SameRecording(served, sent), "a recording the server kept is read as it was sent, every entry");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAsEveryReply(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  WriteAndReadBack(in);
  return 0;
}
