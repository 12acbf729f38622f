#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Leaderboard.h"
#include "LiveStats.h"
#include "Matchmaking.h"
#include "RateLimiter.h"
#include "Reply.h"
#include "Request.h"
#include "ServerMetrics.h"
#include "StaticFiles.h"

namespace freetaker::server {

// Maps each path the game uses to its handler.
class Router {
 public:
  static constexpr std::string_view kHealthPath = "/health";
  static constexpr std::string_view kMetricsPath = "/metrics";
  static constexpr std::string_view kPostPath = "/master/add_score_master.php";

  Router(Leaderboard& leaderboard, LiveStats& liveStats, Matchmaking& matchmaking,
         const ServerMetrics& metrics, RateLimits& limits);

  // The reply for a request; 404 for an unknown path, 405 (with the allowed method in allow) for
  // the wrong method. May wait for the store.
  Reply Handle(const Request& request, std::string& allow) const;

  // The reply when it needs no store call (unknown paths, the health path, a board already
  // rendered, a client over its rate limit); nullopt when the request must go through Handle.
  std::optional<Reply> HandleWithoutStore(const Request& request, std::string& allow) const;

  // The path as counted in the metrics: a route's own path, the static files' prefix, or "other", so
  // that strangers' paths cannot grow the table.
  std::string_view MetricsLabel(std::string_view path) const;

  // Serves `files` (not owned; nullptr or a disabled one serves none) under their prefix, with GET.
  void ServeFiles(const StaticFiles* files);

 private:
  struct Route {
    std::string method;
    std::function<Reply(const Request&)> handler;
    std::function<std::optional<Reply>(const Request&)> withoutStore = nullptr;  // optional
    RateLimiter* limit = nullptr;  // requests from each client address are limited by this
    bool head = false;             // HEAD is answered as GET without the body
  };
  // The route of the request, or nullptr with the refusal in refusal.
  const Route* Find(const Request& request, std::string& allow, Reply& refusal) const;
  std::map<std::string, Route, std::less<>> routes_;
  const StaticFiles* files_ = nullptr;
  Route filesRoute_;
};

}  // namespace freetaker::server
