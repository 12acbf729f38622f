#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BoardCatalogue.h"
#include "LocalCalendar.h"

namespace freetaker::server {

struct ScorePost {
  std::string modeId;
  std::string name;
  std::string county;
  int goals = 0;
  int points = 0;
  int os = 0;
  int64_t postedAt = 0;
  std::string digest;  // lower-case hexadecimal; with the other fields it names a repeat of the post
};

// A player's best post in one board's period.
struct PlayerRow {
  std::string name;
  std::string county;
  int goals = 0;
  int points = 0;
  int os = 0;
};

struct CountyRow {
  std::string county;
  int64_t total = 0;  // combined scores of every post from the county in the period
  int64_t games = 0;  // number of those posts
};

struct RunningTotals {
  int64_t gamesPlayed = 0;
  int64_t shotsTaken = 0;
  int64_t pointsScored = 0;
};

enum class MatchState { Waiting = 0, Claimed = 1, Joined = 2, Cancelled = 3 };

// One head-to-head game; slot index 0 is player "1" (the creator), 1 is player "2".
struct MatchRecord {
  std::string tag;
  MatchState state = MatchState::Waiting;
  int64_t createdAt = 0;
  int64_t lastSeen = 0;   // last request about this game from either player
  int64_t claimedAt = 0;  // when a joiner was handed the tag
  std::string name[2];
  std::string county[2];
  bool ready[2] = {false, false};
  bool finished[2] = {false, false};
  int goals[2] = {0, 0};
  int points[2] = {0, 0};
  bool recorded[2] = {false, false};  // the side was kept as a recording

  bool operator==(const MatchRecord&) const = default;
};

// One player's side of a finished head-to-head match, kept so that a later player can meet it as a
// recorded opponent.
struct MatchRecording {
  std::string name;
  std::string county;
  int goals = 0;  // the final score
  int points = 0;
  std::string timeline;  // the running score through the match (ScoreTimeline)
  int64_t recordedAt = 0;
  bool operator==(const MatchRecording&) const = default;
};

// A side of a match to keep as a recording with a change of its game that marks it recorded, in the
// same transaction, so that the side is kept once: a finish sent again finds it marked. When keeping
// it fails, the rest of the change is still stored, with the side not marked (a finish sent again
// then keeps it), and the failure is thrown. Of the recordings of one combined score the latest
// perScore are kept, the older deleted.
struct RecordingToKeep {
  std::optional<MatchRecording> recording;  // set by the change, with the game's recorded[slot]
  int slot = 0;
  int perScore = 1;
};

// Of candidate recordings with their combined scores, the one nearest `combined`; of two equally
// near, the higher. Both stores fetch the nearest above and the nearest below and pick with this.
inline std::optional<MatchRecording> NearestRecording(
    const std::vector<std::pair<MatchRecording, int64_t>>& candidates, int64_t combined) {
  const std::pair<MatchRecording, int64_t>* best = nullptr;
  for (const auto& c : candidates) {
    const int64_t off = c.second > combined ? c.second - combined : combined - c.second;
    const int64_t bestOff =
        best ? (best->second > combined ? best->second - combined : combined - best->second) : 0;
    if (!best || off < bestOff || (off == bestOff && c.second > best->second)) best = &c;
  }
  if (!best) return std::nullopt;
  return best->first;
}

// Thrown by a store call when the database stays locked or unreachable past the store's bounded wait.
// Nothing of the call was stored; the client may send the request again.
class StoreBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Persistent storage for scores, running totals and head-to-head games. Implementations are
// safe to call from several threads at once; each call is atomic.
class Store {
 public:
  virtual ~Store() = default;

  // Records a post and folds it into the bests and county totals of its day, week, month and all time,
  // and returns its id. A repeat (same mode, name, county, score and digest) of a post stored
  // after repeatSince is not stored again: nullopt.
  virtual std::optional<int64_t> AddScore(const ScorePost& post, const PeriodKeys& periods,
                                          int64_t repeatSince) = 0;

  // Removes a score (a cheat's) and takes it out of the bests and county totals it counted in; the
  // player's best in each of its periods becomes their next best post there. periodsOf names the
  // periods of a moment. Returns the removed post, or nullopt for an unknown id.
  virtual std::optional<ScorePost> RemoveScore(int64_t id,
                                               const std::function<PeriodKeys(int64_t)>& periodsOf) = 0;

  // A count that moves when another process may have changed the boards (a removed score, a post
  // through another server); read without a store call, so that cached boards are checked cheaply.
  virtual uint64_t OutsideChanges() const { return 0; }

  // A count that moves when another process may have changed the game with this tag (read without a
  // store call, so that games kept in memory are checked cheaply).
  virtual uint64_t OutsideMatchChanges(std::string_view /*tag*/) const { return 0; }

  // How many calls the store serves at once (the threads worth giving it).
  virtual int ConcurrentCalls() const { return 1; }

  // Each player's best post for the mode in the period, best first, ties to the earlier post.
  virtual std::vector<PlayerRow> TopPlayers(const std::string& modeId, Span span, const std::string& period,
                                            int limit) = 0;

  // County totals over every mode of both sports, highest first.
  virtual std::vector<CountyRow> TopCounties(Span span, const std::string& period, int limit) = 0;

  virtual void AddRunningTotals(const std::string& day, const RunningTotals& delta) = 0;
  virtual RunningTotals GetRunningTotals(const std::string& day) = 0;

  virtual void InsertMatch(const MatchRecord& match) = 0;

  // Atomically hands out the oldest waiting game whose creator was seen at or after aliveSince, or
  // a claimed one whose joiner never arrived (claimed before claimStaleBefore). The game becomes
  // Claimed at now. Returns its tag.
  virtual std::optional<std::string> ClaimWaitingMatch(int64_t now, int64_t aliveSince,
                                                       int64_t claimStaleBefore) = 0;

  // Atomically reads a game, lets change() edit it, and writes it back when change() returns true,
  // with the recording change() left in keep, if any (keep may be null; see RecordingToKeep).
  // Returns the game as it stands afterwards, or nullopt for an unknown tag.
  virtual std::optional<MatchRecord> UpdateMatch(const std::string& tag,
                                                 const std::function<bool(MatchRecord&)>& change,
                                                 const RecordingToKeep* keep) = 0;

  // Deletes games nobody has asked about since before staleBefore. Returns how many.
  virtual int PurgeMatches(int64_t staleBefore) = 0;

  // The recording whose combined final score (3 x goals + points) is nearest `combined`: of two
  // equally near, the higher score; of equal scores, the latest recorded. nullopt when there is none.
  virtual std::optional<MatchRecording> RecordingNear(int combined) = 0;
};

}  // namespace freetaker::server
