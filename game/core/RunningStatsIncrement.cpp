/*
 * Builds the address of a statistics report, posts it and logs the outcome. Report runs the whole
 * path: Send takes its address from Url, and the routine then waits for the request.
 */
#include "game/core/RunningStatsIncrement.h"

#include "engine/device/Debug.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "game/core/ServerConfig.h"

namespace game {

std::string RunningStatsIncrement::Url(std::string_view gamesPlayed, std::string_view shotsTaken,
                                       std::string_view pointsScored) {
  std::string url = ServerUrl(kPath);
  url += "?games_played=" + ft::UrlEscape(gamesPlayed);
  url += "&shots_taken=" + ft::UrlEscape(shotsTaken);
  url += "&points_scored=" + ft::UrlEscape(pointsScored);
  return url;
}

ft::WebRequestPtr RunningStatsIncrement::Send(std::string_view gamesPlayed, std::string_view shotsTaken,
                                              std::string_view pointsScored) {
  return ft::Web::Post(Url(gamesPlayed, shotsTaken, pointsScored), "");
}

// The counts are taken by value so that the coroutine owns its copies; views could outlive the
// caller's strings.
ft::Routine RunningStatsIncrement::Report(std::string gamesPlayed, std::string shotsTaken,
                                          std::string pointsScored) {
  ft::WebRequestPtr request = Send(gamesPlayed, shotsTaken, pointsScored);
  co_await ft::WaitForRequest(request);
  // The outcome is read only after the wait, and its error only when it failed.
  ft::Debug::Log(request->outcome() ? std::string(kSuccessLog) : request->outcome().error().message);
}

}  // namespace game
