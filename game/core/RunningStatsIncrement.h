#pragma once
// One increment of the running statistics feed: a POST with an empty form body to
// "/master/increment_running_stats.php" on the game's server, the three counts in the query
// (games_played, shots_taken, points_scored, in that order). Reports are fire and forget: the reply is
// not read, a failure only reaches the debug log.
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Routine.h"

namespace game {

struct RunningStatsIncrement {
  static constexpr std::string_view kPath = "/master/increment_running_stats.php";
  static constexpr std::string_view kSuccessLog = "Form upload complete!";

  // The full address of one report. The counts are URL-escaped, so no caller can change the path.
  static std::string Url(std::string_view gamesPlayed, std::string_view shotsTaken,
                         std::string_view pointsScored);
  // Sends one report through the engine's web layer.
  static ft::WebRequestPtr Send(std::string_view gamesPlayed, std::string_view shotsTaken,
                                std::string_view pointsScored);
  // Sends one report, waits for it and writes "Form upload complete!" or the request's error text to
  // the debug log. Await it from a component's routine (it ends with that component).
  static ft::Routine Report(std::string gamesPlayed, std::string shotsTaken, std::string pointsScored);
};

}  // namespace game
