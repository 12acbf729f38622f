#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Leaderboard.h"
#include "LiveStats.h"
#include "Matchmaking.h"
#include "Reply.h"
#include "Request.h"
#include "StaticFiles.h"

namespace freetaker::server {

// Maps each path the game uses to its handler.
class Router {
 public:
  static constexpr std::string_view kHealthPath = "/health";

  Router(Leaderboard& leaderboard, LiveStats& liveStats, Matchmaking& matchmaking);

  // The reply for a request; 404 for an unknown path, 405 (with the allowed method in allow) for
  // the wrong method. May wait for the store.
  Reply Handle(const Request& request, std::string& allow) const;

  // The reply when it needs no store call (unknown paths, the health path, a board already
  // rendered); nullopt when the request must go through Handle.
  std::optional<Reply> HandleWithoutStore(const Request& request, std::string& allow) const;

  // Serves `files` (not owned; nullptr or a disabled one serves none) under their prefix, with GET.
  void ServeFiles(const StaticFiles* files);

 private:
  struct Route {
    std::string method;
    std::function<Reply(const Request&)> handler;
    std::function<std::optional<Reply>(const Request&)> withoutStore = nullptr;  // optional
  };
  // The route of the request, or nullptr with the refusal in refusal.
  const Route* Find(const Request& request, std::string& allow, Reply& refusal) const;
  std::map<std::string, Route, std::less<>> routes_;
  const StaticFiles* files_ = nullptr;
  Route filesRoute_;
};

}  // namespace freetaker::server
