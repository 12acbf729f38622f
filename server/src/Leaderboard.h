#pragma once

#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <ostream>
#include <shared_mutex>
#include <string>

#include "BoardCatalogue.h"
#include "Clock.h"
#include "LocalCalendar.h"
#include "Reply.h"
#include "Request.h"
#include "Store.h"

namespace freetaker::server {

// Score posts and board fetches. Rendered boards are cached, as whole messages, until a post changes
// them.
class Leaderboard {
 public:
  static constexpr int kMaxPlayerRows = 1000;
  static constexpr int kMaxCountyRows = 33;
  // The same post (name, score, county, mode and digest) sent again within this many seconds is
  // stored once: a replay, or a client resending after a lost answer.
  static constexpr int64_t kRepeatWindow = 600;

  Leaderboard(Store& store, const Clock& clock, const LocalCalendar& calendar, std::string secret)
      : store_(store), clock_(clock), calendar_(calendar), secret_(std::move(secret)) {}

  // Where each stored score is noted with its id (for remove-score); nullptr notes nothing.
  void SetScoreLog(std::ostream* out) { scoreLog_ = out; }

  // POST add_score_master: name, score, county, gamemode, hash, goals, points, version.
  Reply Post(const Request& request);

  // GET get_score_master(1) (withOs: 5 fields a player row) or get_score_master (4 fields):
  // mode, version, timespan.
  Reply Fetch(const Request& request, bool withOs);

  // Fetch's reply when it needs no store call: a refusal, or a board rendered since the last post
  // that changed it. nullopt otherwise.
  std::optional<Reply> Cached(const Request& request, bool withOs);

 private:
  // What a fetch asks for, or the refusal.
  struct BoardKey {
    std::optional<Reply> refusal;
    bool county = false;
    Span span = Span::Today;
    std::string modeId;
    std::string period;
    std::string cacheKey;
    int generationIndex = 0;
  };
  BoardKey KeyOf(const Request& request, bool withOs) const;
  // Drops every cached board when the store says another process changed the boards.
  void FollowOutsideChanges();
  std::optional<Reply> Lookup(const BoardKey& key, uint64_t generation);

  std::string RenderPlayers(const std::string& modeId, Span span, const std::string& period, bool withOs);
  std::string RenderCounties(Span span, const std::string& period);

  Store& store_;
  const Clock& clock_;
  const LocalCalendar& calendar_;
  const std::string secret_;
  std::ostream* scoreLog_ = nullptr;

  // Each player mode's boards, and the county boards, have a generation that a post moves on, so a
  // post drops only the cached boards it changes.
  static constexpr int kCountyGeneration = BoardCatalogue::kPlayerModeCount;
  struct CachedBoard {
    uint64_t generation;
    std::shared_ptr<const WireReply> reply;  // the whole message, sent as it is
  };
  std::array<std::atomic<uint64_t>, BoardCatalogue::kPlayerModeCount + 1> generations_{};
  std::atomic<uint64_t> outsideChanges_{0};
  std::shared_mutex cacheMutex_;
  std::map<std::string, CachedBoard> cache_;
};

}  // namespace freetaker::server
