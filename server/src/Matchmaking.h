#pragma once

#include <atomic>

#include "Clock.h"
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

  Matchmaking(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

  Reply FindWaitingGame();                     // 1 insert_or_update_game
  Reply CreateGame(const Request& request);    // 2 insert_new_game: name, county
  Reply WaitForJoin(const Request& request);   // 3 wait_for_player_2_to_join: game_tag
  Reply Join(const Request& request);          // 4 join_game: name, county, game_tag
  Reply Cancel(const Request& request);        // 5 cancel_game: game_tag
  Reply Ready(const Request& request);         // 6 update_status_to_ready: player, game_tag
  Reply WaitForReady(const Request& request);  // 7 wait_for_other_player_to_be_ready: game_tag
  // 8 get_opponents_score: player, game_tag, and optionally the sender's running goals and points.
  Reply OpponentScore(const Request& request);
  Reply Finish(const Request& request);  // 9 update_status_to_finished: player, game_tag, goals, points
  Reply WaitForFinish(const Request& request);  // 10 wait_for_other_player_to_be_finished: game_tag

 private:
  // Runs change() atomically on the game named by the request's game_tag after marking it seen, and
  // returns change()'s reply; a refusal when the tag is missing, malformed or unknown.
  Reply WithGame(const Request& request, const std::function<Reply(MatchRecord&)>& change);
  void PurgeNowAndThen(int64_t now);

  Store& store_;
  const Clock& clock_;
  std::atomic<int64_t> lastPurge_{0};
};

}  // namespace freetaker::server
