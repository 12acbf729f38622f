#pragma once

#include <atomic>
#include <optional>

#include "Clock.h"
#include "MatchCache.h"
#include "Reply.h"
#include "Request.h"
#include "Store.h"

namespace freetaker::server {

// The head-to-head protocol: pairing, readiness, running and final scores, cancel and expiry.
class Matchmaking {
 public:
  static constexpr int64_t kWaitingTimeout = 30;  // a creator polls every second; silence means gone
  static constexpr int64_t kClaimTimeout = 20;    // a joiner handed a tag must join within this
  static constexpr int64_t kIdleTimeout = 3600;   // games nobody asks about are deleted after this
  static constexpr int64_t kSeenResolution = 5;   // a game's last-seen time is kept to this many seconds
  static constexpr std::string_view kNoGame = "next_game_available";

  // recordingsPerScore: how many recorded sides of each combined score are kept, the latest.
  Matchmaking(Store& store, const Clock& clock, int recordingsPerScore)
      : store_(store), games_(store), clock_(clock), recordingsPerScore_(recordingsPerScore) {}

  // Where a game's answer may come from: the store, or only the games kept in memory, for the
  // requests that change nothing (nullopt when the answer needs the store).
  enum class Source { Store, Memory };

  Reply FindWaitingGame();                   // 1 insert_or_update_game
  Reply CreateGame(const Request& request);  // 2 insert_new_game: name, county
  // 3 wait_for_player_2_to_join: game_tag
  std::optional<Reply> WaitForJoin(const Request& request, Source from);
  std::optional<Reply> Join(const Request& request, Source from);    // 4 join_game: name, county, game_tag
  std::optional<Reply> Cancel(const Request& request, Source from);  // 5 cancel_game: game_tag
  std::optional<Reply> Ready(const Request& request,
                             Source from);  // 6 update_status_to_ready: player, game_tag
  // 7 wait_for_other_player_to_be_ready: game_tag
  std::optional<Reply> WaitForReady(const Request& request, Source from);
  // 8 get_opponents_score: player, game_tag, and optionally the sender's running goals and points.
  std::optional<Reply> OpponentScore(const Request& request, Source from);
  // 9 update_status_to_finished: player, game_tag, goals, points, and optionally the sender's timeline.
  std::optional<Reply> Finish(const Request& request, Source from);
  // 10 wait_for_other_player_to_be_finished: game_tag
  std::optional<Reply> WaitForFinish(const Request& request, Source from);
  // get_recorded_opponent: score; the finished side of a past match nearest that combined score.
  Reply RecordedOpponent(const Request& request);

 private:
  // Runs change() atomically on the game named by the request's game_tag after marking it seen, and
  // returns change()'s reply; a refusal when the tag is missing, malformed or unknown. From memory,
  // change() runs on the kept game and its reply stands only if it changed nothing there. A
  // recording change() leaves in keep is stored with the game's change.
  std::optional<Reply> WithGame(const Request& request, Source from,
                                const std::function<Reply(MatchRecord&)>& change,
                                const RecordingToKeep* keep = nullptr);
  void PurgeNowAndThen(int64_t now);

  Store& store_;  // the recordings; the games go through games_
  MatchCache games_;
  const Clock& clock_;
  const int recordingsPerScore_;
  std::atomic<int64_t> lastPurge_{0};
};

}  // namespace freetaker::server
