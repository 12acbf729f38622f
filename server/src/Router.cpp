/*
 * Finds a request's route by exact path and answers it in two steps. HandleWithoutStore comes
 * first: it charges the rate limit and answers what it can without the store. On nullopt the
 * caller goes on to Handle, which may wait for the store. Both share Find, which picks the route
 * or fills in the refusal.
 */
#include "Router.h"

namespace freetaker::server {

Router::Router(Leaderboard& leaderboard, LiveStats& liveStats, Matchmaking& matchmaking,
               const ServerMetrics& metrics, RateLimits& limits) {
  auto& mm = matchmaking;
  // This and metricsText serve as both the handler and the answer without the store. The routes
  // copy them with [=], because these locals end with the constructor.
  const auto healthy = [](const Request&) { return std::optional<Reply>(Reply::Ok("ok\n")); };
  const auto metricsText = [&metrics](const Request&) {
    return std::optional<Reply>(Reply::Ok(metrics.Render()));
  };
  // A game's request is answered from the games kept in memory when it changes nothing.
  using GameCall = std::optional<Reply> (Matchmaking::*)(const Request&, Matchmaking::Source);
  const auto game = [&mm](GameCall call) {
    // The handler dereferences the result unchecked, so each method used here must give a reply
    // for Source::Store. Only Source::Memory may answer nullopt, which sends the request on to
    // Handle.
    return Route{"GET", [&mm, call](const Request& r) { return *(mm.*call)(r, Matchmaking::Source::Store); },
                 [&mm, call](const Request& r) { return (mm.*call)(r, Matchmaking::Source::Memory); }};
  };
  // The routes keep references to the services and pointers into limits, so all of these must
  // outlive the router.
  routes_ = {
      {std::string(kPostPath),
       {"POST", [&](const Request& r) { return leaderboard.Post(r); }, nullptr, &limits.posts}},
      {"/master/get_score_master(1).php",
       {"GET", [&](const Request& r) { return leaderboard.Fetch(r, true); },
        [&](const Request& r) { return leaderboard.Cached(r, true); }}},
      {"/master/get_score_master.php",
       {"GET", [&](const Request& r) { return leaderboard.Fetch(r, false); },
        [&](const Request& r) { return leaderboard.Cached(r, false); }}},
      {"/master/increment_running_stats.php",
       {"POST", [&](const Request& r) { return liveStats.Increment(r); }, nullptr, &limits.stats}},
      {"/master/get_points_running.php", {"GET", [&](const Request&) { return liveStats.Today(); }}},
      {"/multiplayer/insert_or_update_game.php",
       {"GET", [&](const Request&) { return mm.FindWaitingGame(); }}},
      {"/multiplayer/insert_new_game.php",
       {"GET", [&](const Request& r) { return mm.CreateGame(r); }, nullptr, &limits.games}},
      {"/multiplayer/wait_for_player_2_to_join.php", game(&Matchmaking::WaitForJoin)},
      {"/multiplayer/join_game.php", game(&Matchmaking::Join)},
      {"/multiplayer/cancel_game.php", game(&Matchmaking::Cancel)},
      {"/multiplayer/update_status_to_ready.php", game(&Matchmaking::Ready)},
      {"/multiplayer/wait_for_other_player_to_be_ready.php", game(&Matchmaking::WaitForReady)},
      {"/multiplayer/get_opponents_score.php", game(&Matchmaking::OpponentScore)},
      {"/multiplayer/update_status_to_finished.php", game(&Matchmaking::Finish)},
      {"/multiplayer/wait_for_other_player_to_be_finished.php", game(&Matchmaking::WaitForFinish)},
      {"/multiplayer/get_recorded_opponent.php",
       {"GET", [&](const Request& r) { return mm.RecordedOpponent(r); }}},
      {std::string(kHealthPath),
       {"GET", [=](const Request& r) { return *healthy(r); }, healthy, nullptr, true}},
      {std::string(kMetricsPath),
       {"GET", [=](const Request& r) { return *metricsText(r); }, metricsText, nullptr, true}},
  };
}

// A disabled set is stored as nullptr, so Find needs just one test. The lambda reads files_
// through this: it runs only after Find has seen files_ set, and the router must stay at its
// address afterwards.
void Router::ServeFiles(const StaticFiles* files) {
  files_ = files && files->enabled() ? files : nullptr;
  // Reading a file needs no store: both paths give the same reply.
  auto serve = [this](const Request& r) { return files_->Serve(r.path, r.acceptsGzip); };
  filesRoute_ = {"GET", serve, [serve](const Request& r) { return std::optional<Reply>(serve(r)); }};
}

const Router::Route* Router::Find(const Request& request, std::string& allow, Reply& refusal) const {
  const Route* route = nullptr;
  // The files are asked first, so a path they claim hides an equal entry in routes_.
  if (files_ && files_->Claims(request.path)) {
    route = &filesRoute_;
  } else if (auto it = routes_.find(request.path); it != routes_.end()) {
    route = &it->second;
  }
  if (!route) {
    refusal = Reply::Refused(404, "unknown path");
    return nullptr;
  }
  // On a route without the head flag, HEAD is refused with 405 like any other wrong method.
  const bool head = route->head && request.method == "HEAD";
  if (request.method != route->method && !head) {
    allow = route->method + (route->head ? ", HEAD" : "");
    refusal = Reply::Refused(405, "method not allowed");
    return nullptr;
  }
  return route;
}

// Charges no limit, so a request that passes through both steps pays once. A caller that skips
// HandleWithoutStore skips the limit too.
Reply Router::Handle(const Request& request, std::string& allow) const {
  Reply refusal;
  const Route* route = Find(request, allow, refusal);
  return route ? route->handler(request) : refusal;
}

std::optional<Reply> Router::HandleWithoutStore(const Request& request, std::string& allow) const {
  Reply refusal;
  const Route* route = Find(request, allow, refusal);
  // A refusal is a complete answer, so unknown paths and wrong methods stop here, before the limit
  // is charged.
  if (!route) return refusal;
  if (route->limit) {
    if (int wait = route->limit->Charge(request.client, std::chrono::steady_clock::now())) {
      Reply limited = Reply::Refused(429, "too many requests");
      limited.retryAfter = wait;
      return limited;
    }
  }
  // A route with no such function gives nullopt, which means "call Handle", not "no answer".
  return route->withoutStore ? route->withoutStore(request) : std::nullopt;
}

// The view points at a constant or at a key in routes_, so it stays valid while the router lives,
// whatever happens to path.
std::string_view Router::MetricsLabel(std::string_view path) const {
  if (files_ && files_->Claims(path)) return StaticFiles::kPrefix;
  auto it = routes_.find(path);
  return it == routes_.end() ? std::string_view("other") : std::string_view(it->first);
}

}  // namespace freetaker::server
