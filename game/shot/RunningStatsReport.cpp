/*
 * Builds the address of a statistics report, posts it, and turns a request into a log line. Send
 * gets its address from Url and returns the request without waiting, so the caller must keep it
 * until it has finished before asking for the Outcome.
 */
#include "game/shot/RunningStatsReport.h"

#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "engine/runtime/Settings.h"

namespace game {

namespace {
constexpr std::string_view kServerSetting = "server";
constexpr std::string_view kPath = "/master/increment_running_stats.php";
}  // namespace

std::string RunningStatsReport::Url(std::string_view gamesPlayed, std::string_view shotsTaken,
                                    std::string_view pointsScored) {
  // Trailing slashes go because kPath starts with one; an empty setting leaves just the path and
  // query.
  std::string url = ft::Settings::Get(kServerSetting);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += kPath;
  url += "?games_played=" + ft::UrlEscape(gamesPlayed);
  url += "&shots_taken=" + ft::UrlEscape(shotsTaken);
  url += "&points_scored=" + ft::UrlEscape(pointsScored);
  return url;
}

ft::WebRequestPtr RunningStatsReport::Send(std::string_view gamesPlayed, std::string_view shotsTaken,
                                           std::string_view pointsScored) {
  return ft::Web::Post(Url(gamesPlayed, shotsTaken, pointsScored), "");
}

std::string RunningStatsReport::Outcome(const ft::WebRequest& request) {
  return request.succeeded() ? std::string("Form upload complete!") : request.error();
}

}  // namespace game
