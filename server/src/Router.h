#pragma once

#include <functional>
#include <map>
#include <string>

#include "Leaderboard.h"
#include "LiveStats.h"
#include "Matchmaking.h"
#include "Reply.h"
#include "Request.h"

namespace freetaker::server {

// Maps each path the game uses to its handler.
class Router {
 public:
  static constexpr std::string_view kHealthPath = "/health";

  Router(Leaderboard& leaderboard, LiveStats& liveStats, Matchmaking& matchmaking);

  // The reply for a request; 404 for an unknown path, 405 (with the allowed method in allow) for
  // the wrong method.
  Reply Handle(const Request& request, std::string& allow) const;

 private:
  struct Route {
    std::string method;
    std::function<Reply(const Request&)> handler;
  };
  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace freetaker::server
