#pragma once
// One increment of the running statistics feed: a POST with an empty form to the game server's
// "/master/increment_running_stats.php", the three counts in the query. The server's base address is
// the "server" setting. Fire and forget: whoever sends it may await the request and log its outcome.
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace game {

struct RunningStatsReport {
  // The full address of one report (counts are URL-escaped, so a bad caller cannot change the path).
  static std::string Url(std::string_view gamesPlayed, std::string_view shotsTaken,
                         std::string_view pointsScored);
  // Sends one report through the engine's web layer.
  static ft::WebRequestPtr Send(std::string_view gamesPlayed, std::string_view shotsTaken,
                                std::string_view pointsScored);
  // The debug-log line for a finished report: "Form upload complete!" or the request's error text.
  static std::string Outcome(const ft::WebRequest& request);
};

}  // namespace game
