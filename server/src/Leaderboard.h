#pragma once

#include <atomic>
#include <map>
#include <shared_mutex>
#include <string>

#include "Clock.h"
#include "LocalCalendar.h"
#include "Reply.h"
#include "Request.h"
#include "Store.h"

namespace freetaker::server {

// Score posts and board fetches. Rendered boards are cached until the next post.
class Leaderboard {
 public:
  static constexpr int kMaxPlayerRows = 1000;
  static constexpr int kMaxCountyRows = 33;

  Leaderboard(Store& store, const Clock& clock, const LocalCalendar& calendar, std::string secret)
      : store_(store), clock_(clock), calendar_(calendar), secret_(std::move(secret)) {}

  // POST add_score_master: name, score, county, gamemode, hash, goals, points, version.
  Reply Post(const Request& request);

  // GET get_score_master(1) (withOs: 5 fields a player row) or get_score_master (4 fields):
  // mode, version, timespan.
  Reply Fetch(const Request& request, bool withOs);

 private:
  std::string RenderPlayers(const std::string& modeId, Span span, const std::string& period, bool withOs);
  std::string RenderCounties(Span span, const std::string& period);

  Store& store_;
  const Clock& clock_;
  const LocalCalendar& calendar_;
  const std::string secret_;

  struct CachedBoard {
    uint64_t generation;
    std::string body;
  };
  std::atomic<uint64_t> generation_{0};
  std::shared_mutex cacheMutex_;
  std::map<std::string, CachedBoard> cache_;
};

}  // namespace freetaker::server
