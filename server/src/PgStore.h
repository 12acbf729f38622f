#pragma once

#include <libpq-fe.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GameTag.h"
#include "PgConnection.h"
#include "Store.h"

namespace freetaker::server {

// The store in a PostgreSQL database that several servers share. The schema is created and migrated
// when the first server opens it; every statement is parameterised. A small pool of connections
// serves concurrent calls; a head-to-head claim is one UPDATE over a row locked with SKIP LOCKED,
// so a waiting game goes to one asker across every server. Posts and removed scores are announced
// with NOTIFY, so that every server redraws its cached boards; so is every change to a game beyond
// its last-seen time, so that every server reads that game afresh.
class PgStore : public Store {
 public:
  static constexpr int kConnections = 8;

  static bool Names(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
  }
  // nullptr with a message in error when the database cannot be reached or migrated.
  static std::unique_ptr<PgStore> Open(const std::string& uri, std::string& error);
  ~PgStore() override;

  std::optional<int64_t> AddScore(const ScorePost& post, const PeriodKeys& periods,
                                  int64_t repeatSince) override;
  std::optional<ScorePost> RemoveScore(int64_t id,
                                       const std::function<PeriodKeys(int64_t)>& periodsOf) override;
  uint64_t OutsideChanges() const override { return outsideChanges_.load(); }
  uint64_t OutsideMatchChanges(std::string_view tag) const override;
  std::vector<PlayerRow> TopPlayers(const std::string& modeId, Span span, const std::string& period,
                                    int limit) override;
  std::vector<CountyRow> TopCounties(Span span, const std::string& period, int limit) override;
  void AddRunningTotals(const std::string& day, const RunningTotals& delta) override;
  RunningTotals GetRunningTotals(const std::string& day) override;
  void InsertMatch(const MatchRecord& match) override;
  std::optional<std::string> ClaimWaitingMatch(int64_t now, int64_t aliveSince,
                                               int64_t claimStaleBefore) override;
  std::optional<MatchRecord> UpdateMatch(const std::string& tag,
                                         const std::function<bool(MatchRecord&)>& change,
                                         const RecordingToKeep* keep) override;
  int PurgeMatches(int64_t staleBefore) override;
  std::optional<MatchRecording> RecordingNear(int combined) override;
  int ConcurrentCalls() const override { return kConnections; }

  static int SchemaVersion();

 private:
  explicit PgStore(std::string uri) : uri_(std::move(uri)) {}

  // A connection of the pool for one call, given back at the end of it.
  class Lease {
   public:
    explicit Lease(PgStore& store);
    ~Lease();
    PgConnection& operator*() { return *connection_; }
    PgConnection* operator->() { return connection_.get(); }

   private:
    PgStore& store_;
    std::unique_ptr<PgConnection> connection_;
  };

  void Listen();
  // Keeps a recording and drops the oldest of its score beyond the bound, inside a transaction.
  static void KeepRecording(PgConnection& c, const RecordingToKeep& keep);
  // Takes in one notification from another server (or from remove-score).
  void Notice(std::string_view channel, std::string_view payload);
  std::atomic<uint64_t>& MatchChangesOf(std::string_view tag);

  const std::string uri_;
  const std::string instance_ = GameTag::New();  // names this server's own notifications
  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  int open_ = 0;  // connections in use or idle
  std::atomic<uint64_t> outsideChanges_{0};
  // Outside changes to games: one count for every game (a purge, a lost listening connection) plus
  // one for each stripe of tags.
  static constexpr size_t kMatchStripes = 64;
  std::atomic<uint64_t> allMatchChanges_{0};
  std::array<std::atomic<uint64_t>, kMatchStripes> matchChanges_{};
  std::atomic<bool> closing_{false};
  std::thread listener_;
};

}  // namespace freetaker::server
