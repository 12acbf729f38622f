/*
 * Adds reported counts to the store's running totals for the current local day and reads them back
 * as one reply. Writing and reading derive the day key alike, from the clock through the calendar,
 * so both move to new totals at local midnight.
 */
#include "LiveStats.h"

#include "InputRules.h"
#include "ReplyFields.h"

namespace freetaker::server {

Reply LiveStats::Increment(const Request& request) {
  int64_t values[3];
  const char* keys[3] = {"games_played", "shots_taken", "points_scored"};
  // Nothing reaches the store until all three values have parsed, so a refused report adds
  // nothing.
  for (int i = 0; i < 3; ++i) {
    auto text = request.query.Find(keys[i]);
    if (!text) return Reply::Refused(400, std::string("missing ") + keys[i]);
    auto value = InputRules::ParseInt(*text, 0, kMaxPerReport);
    if (!value) return Reply::Refused(400, std::string("bad ") + keys[i]);
    values[i] = *value;
  }
  store_.AddRunningTotals(calendar_.Periods(clock_.NowSeconds()).day,
                          RunningTotals{values[0], values[1], values[2]});
  return Reply::Ok("OK");
}

Reply LiveStats::Today() {
  RunningTotals totals = store_.GetRunningTotals(calendar_.Periods(clock_.NowSeconds()).day);
  return Reply::Ok(ReplyFields(ReplyFields::kStatsSeparator)
                       .Add(totals.gamesPlayed)
                       .Add(totals.shotsTaken)
                       .Add(totals.pointsScored)
                       .Take());
}

}  // namespace freetaker::server
