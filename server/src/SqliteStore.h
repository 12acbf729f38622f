#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>

#include "SqliteStatement.h"
#include "Store.h"

namespace freetaker::server {

// The store in one SQLite file in WAL mode. The schema is created and migrated when the file is
// opened. One connection serves all threads, one call at a time.
class SqliteStore : public Store {
 public:
  // nullptr with a message in error when the file cannot be opened or migrated. upToVersion stops
  // the migration early, so that tests can make files of older versions.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error,
                                           int upToVersion = SchemaVersion());
  ~SqliteStore() override;

  void AddScore(const ScorePost& post, const PeriodKeys& periods) override;
  std::vector<PlayerRow> TopPlayers(const std::string& modeId, Span span, const std::string& period,
                                    int limit) override;
  std::vector<CountyRow> TopCounties(Span span, const std::string& period, int limit) override;
  void AddRunningTotals(const std::string& day, const RunningTotals& delta) override;
  RunningTotals GetRunningTotals(const std::string& day) override;
  void InsertMatch(const MatchRecord& match) override;
  std::optional<std::string> ClaimWaitingMatch(int64_t now, int64_t aliveSince,
                                               int64_t claimStaleBefore) override;
  std::optional<MatchRecord> UpdateMatch(const std::string& tag,
                                         const std::function<bool(MatchRecord&)>& change) override;
  int PurgeMatches(int64_t staleBefore) override;

  // The schema version the file is at after opening.
  static int SchemaVersion();

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  void Exec(const char* sql);
  void PrepareStatements();
  std::optional<MatchRecord> LoadMatch(const std::string& tag);
  void SaveMatch(const MatchRecord& match);

  std::mutex mutex_;
  sqlite3* db_;
  std::unique_ptr<SqliteStatement> begin_, commit_, rollback_;
  std::unique_ptr<SqliteStatement> insertScore_, upsertBest_, upsertCounty_, topPlayers_, topCounties_;
  std::unique_ptr<SqliteStatement> addTotals_, getTotals_;
  std::unique_ptr<SqliteStatement> insertMatch_, loadMatch_, saveMatch_, findClaimable_, claim_, purge_;
};

}  // namespace freetaker::server
