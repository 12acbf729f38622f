// The games kept in memory in front of the store: what they answer, and when they defer to the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "MatchCache.h"
#include "SqliteStore.h"
#include "tests/support/TempDir.h"

using namespace freetaker::server;

namespace {

// A SQLite store whose game calls are counted, and whose count of outside changes the test moves,
// as another server's changes would.
class WatchedStore : public Store {
 public:
  explicit WatchedStore(const std::string& path) {
    std::string error;
    inner_ = SqliteStore::Open(path, error);
    EXPECT_TRUE(inner_) << error;
  }
  std::optional<int64_t> AddScore(const ScorePost& post, const PeriodKeys& periods, int64_t since) override {
    return inner_->AddScore(post, periods, since);
  }
  std::optional<ScorePost> RemoveScore(int64_t id,
                                       const std::function<PeriodKeys(int64_t)>& periodsOf) override {
    return inner_->RemoveScore(id, periodsOf);
  }
  std::vector<PlayerRow> TopPlayers(const std::string& mode, Span span, const std::string& period,
                                    int limit) override {
    return inner_->TopPlayers(mode, span, period, limit);
  }
  std::vector<CountyRow> TopCounties(Span span, const std::string& period, int limit) override {
    return inner_->TopCounties(span, period, limit);
  }
  void AddRunningTotals(const std::string& day, const RunningTotals& delta) override {
    inner_->AddRunningTotals(day, delta);
  }
  RunningTotals GetRunningTotals(const std::string& day) override { return inner_->GetRunningTotals(day); }
  void InsertMatch(const MatchRecord& match) override { inner_->InsertMatch(match); }
  std::optional<std::string> ClaimWaitingMatch(int64_t now, int64_t alive, int64_t stale) override {
    return inner_->ClaimWaitingMatch(now, alive, stale);
  }
  std::optional<MatchRecord> UpdateMatch(const std::string& tag,
                                         const std::function<bool(MatchRecord&)>& change,
                                         const RecordingToKeep* keep) override {
    const int call = ++updates;
    if (failNext.exchange(false)) {
      // Stored, but the answer is lost on the way back.
      inner_->UpdateMatch(tag, change, keep);
      throw StoreBusy("lost");
    }
    auto match = inner_->UpdateMatch(tag, change, keep);
    // Answers take their time on the way back, so that racing calls overtake each other there.
    std::this_thread::sleep_for(std::chrono::microseconds(call % 5 * 100));
    return match;
  }
  int PurgeMatches(int64_t staleBefore) override { return inner_->PurgeMatches(staleBefore); }
  std::optional<MatchRecording> RecordingNear(int combined) override {
    return inner_->RecordingNear(combined);
  }
  uint64_t OutsideMatchChanges(std::string_view) const override { return outside.load(); }

  // Changes a game in the database without the cache knowing, as another server would.
  void ChangeBehindTheCache(const std::string& tag, const std::function<void(MatchRecord&)>& change) {
    inner_->UpdateMatch(
        tag,
        [&](MatchRecord& m) {
          change(m);
          return true;
        },
        nullptr);
    ++outside;
  }

  std::atomic<int> updates{0};
  std::atomic<uint64_t> outside{0};
  std::atomic<bool> failNext{false};

 private:
  std::unique_ptr<SqliteStore> inner_;
};

class MatchCacheTest : public ::testing::Test {
 protected:
  MatchCacheTest() {
    store_.emplace((dir_ / "games.db").string());
    games_.emplace(*store_);
  }
  ~MatchCacheTest() override {
    games_.reset();
    store_.reset();
  }

  static MatchRecord Game(const std::string& tag, int64_t seen = 100) {
    MatchRecord m;
    m.tag = tag;
    m.createdAt = m.lastSeen = seen;
    m.name[0] = "Host";
    m.county[0] = "Cork";
    return m;
  }
  std::optional<MatchRecord> Set(const std::string& tag, const std::function<void(MatchRecord&)>& change) {
    return games_->Update(tag, [&](MatchRecord& m) {
      change(m);
      return true;
    });
  }

  const ft::test::TempDir temp_{"freetaker-match-cache"};
  const std::filesystem::path& dir_ = temp_.path();
  std::optional<WatchedStore> store_;
  std::optional<MatchCache> games_;
};

TEST_F(MatchCacheTest, KeepsEachGameAsTheStoreLastReturnedIt) {
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), std::nullopt)
      << "an unknown game is the store's to refuse";
  games_->Insert(Game("AAAAAAAAAAAAAAAAAAAAAA"));
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), Game("AAAAAAAAAAAAAAAAAAAAAA"));
  auto joined = Set("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord& m) {
    m.state = MatchState::Joined;
    m.name[1] = "Guest";
  });
  ASSERT_TRUE(joined);
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), joined);
  EXPECT_EQ(store_->updates, 1) << "finding a kept game asks the store nothing";
  EXPECT_EQ(games_->Update("BBBBBBBBBBBBBBBBBBBBBB", [](MatchRecord&) { return true; }), std::nullopt);
  EXPECT_EQ(games_->Find("BBBBBBBBBBBBBBBBBBBBBB"), std::nullopt);
}

TEST_F(MatchCacheTest, DefersToTheStoreForAnyGameItCannotVouchFor) {
  games_->Insert(Game("AAAAAAAAAAAAAAAAAAAAAA"));
  games_->Insert(Game("BBBBBBBBBBBBBBBBBBBBBB", 90));  // the oldest, claimed first
  games_->Insert(Game("CCCCCCCCCCCCCCCCCCCCCC"));

  // Another server changed a game: nothing kept is believed until read again.
  store_->ChangeBehindTheCache("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord& m) { m.ready[0] = true; });
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), std::nullopt);
  auto fresh = games_->Update("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord&) { return false; });
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->ready[0]);
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), fresh);

  // A change whose answer was lost may or may not be stored.
  store_->failNext = true;
  EXPECT_THROW(Set("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord& m) { m.ready[1] = true; }), StoreBusy);
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), std::nullopt);

  // A claimed game is forgotten (the claim changes it in the store), and a purge forgets what it removed.
  EXPECT_EQ(games_->Claim(200, 0, 0), "BBBBBBBBBBBBBBBBBBBBBB");
  EXPECT_EQ(games_->Find("BBBBBBBBBBBBBBBBBBBBBB"), std::nullopt);
  Set("CCCCCCCCCCCCCCCCCCCCCC", [](MatchRecord& m) { m.lastSeen = 500; });
  EXPECT_EQ(games_->Purge(400), 2);
  EXPECT_EQ(games_->Find("AAAAAAAAAAAAAAAAAAAAAA"), std::nullopt);
  EXPECT_TRUE(games_->Find("CCCCCCCCCCCCCCCCCCCCCC"));
}

TEST_F(MatchCacheTest, ChangesRacingOnOneGameLeaveTheLastOneKept) {
  games_->Insert(Game("AAAAAAAAAAAAAAAAAAAAAA"));
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) Set("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord& m) { ++m.points[0]; });
    });
  }
  for (auto& writer : writers) writer.join();
  auto kept = games_->Find("AAAAAAAAAAAAAAAAAAAAAA");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->points[0], kThreads * kEach);
  EXPECT_EQ(kept, games_->Update("AAAAAAAAAAAAAAAAAAAAAA", [](MatchRecord&) { return false; }));
}

}  // namespace
