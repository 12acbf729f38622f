#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SqliteStatement.h"
#include "Store.h"

namespace freetaker::server {

// The store in one SQLite file in WAL mode. The schema is created and migrated when the file is
// opened. One connection serves all threads, one call at a time.
class SqliteStore : public Store {
 public:
  // nullptr with a message in error when the file cannot be opened or migrated. upToVersion stops
  // the migration early, so that tests can make files of older versions; such a store only makes
  // the file and takes no calls.
  // busyWait bounds how long a call waits for a lock another process holds before it throws
  // StoreBusy; while the lock stays held, later calls give up at once instead of each waiting again.
  static constexpr std::chrono::milliseconds kDefaultBusyWait{2000};
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error,
                                           int upToVersion = SchemaVersion(),
                                           std::chrono::milliseconds busyWait = kDefaultBusyWait);
  ~SqliteStore() override;

  std::optional<int64_t> AddScore(const ScorePost& post, const PeriodKeys& periods,
                                  int64_t repeatSince) override;
  std::optional<ScorePost> RemoveScore(int64_t id,
                                       const std::function<PeriodKeys(int64_t)>& periodsOf) override;
  uint64_t OutsideChanges() const override { return outsideChanges_.load(); }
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

  // The schema version the file is at after opening.
  static int SchemaVersion();

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;
  // Holds the store's mutex for one call. A write that ends without an exception ends a busy stretch
  // (reads go ahead while another process holds the write lock, so they prove nothing).
  class Call {
   public:
    static constexpr bool kReads = false, kWrites = true;
    Call(SqliteStore& store, bool writes);
    ~Call();

   private:
    SqliteStore& store_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  SqliteStore(sqlite3* db, std::chrono::milliseconds busyWait) : db_(db), busyWait_(busyWait) {}
  static int OnBusy(void* self, int attempts);
  // Looks once a second, until the store closes, for board edits made by other processes.
  void WatchOutsideChanges(int64_t edits);
  int64_t BoardEdits();
  void Exec(const char* sql);
  void PrepareStatements();
  std::optional<MatchRecord> LoadMatch(const std::string& tag);
  void SaveMatch(const MatchRecord& match);
  void KeepRecording(const RecordingToKeep& keep);  // inside a transaction

  std::mutex mutex_;
  sqlite3* db_;
  const std::chrono::milliseconds busyWait_;
  std::optional<SteadyTime> busySince_;  // start of the stretch the database has been locked by others
  SteadyTime lastBusy_{};
  std::atomic<uint64_t> outsideChanges_{0};
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool closing_ = false;
  std::thread watcher_;
  std::unique_ptr<SqliteStatement> begin_, commit_, rollback_, savepoint_, releaseSavepoint_,
      rollbackToSavepoint_;
  std::unique_ptr<SqliteStatement> noteRepeat_, forgetRepeats_, insertScore_, upsertBest_, upsertCounty_,
      topPlayers_, topCounties_;
  std::unique_ptr<SqliteStatement> addTotals_, getTotals_, boardEdits_;
  std::unique_ptr<SqliteStatement> insertMatch_, loadMatch_, saveMatch_, findClaimable_, claim_, purge_;
  std::unique_ptr<SqliteStatement> addRecording_, trimRecordings_, recordingNear_;
};

}  // namespace freetaker::server
