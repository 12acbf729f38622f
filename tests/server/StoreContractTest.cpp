// What every store does, on SQLite and (run with FREETAKER_TEST_STORE=postgresql) on PostgreSQL.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "StoreFactory.h"
#include "support/PgCluster.h"
#include "support/TestServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace freetaker::server;

class StoreContract : public ::testing::Test {
 protected:
  StoreContract() {
    std::string error;
    store_ = OpenStore(PgCluster::NewTestDatabase(dir_), error);
    EXPECT_TRUE(store_) << error;
  }
  ~StoreContract() override { store_.reset(); }

  const ft::test::TempDir temp_{"freetaker-contract"};
  const std::filesystem::path& dir_ = temp_.path();
  std::unique_ptr<Store> store_;
};

std::string Rows(const std::vector<PlayerRow>& rows) {
  std::string out;
  for (const auto& r : rows)
    out += r.name + " " + std::to_string(r.goals) + "-" + std::to_string(r.points) + "; ";
  return out;
}

std::string Rows(const std::vector<CountyRow>& rows) {
  std::string out;
  for (const auto& r : rows)
    out += r.county + " " + std::to_string(r.total) + "/" + std::to_string(r.games) + "; ";
  return out;
}

TEST_F(StoreContract, ARemovedScoreLeavesTheBoardsAndCountyTotalsAsIfNeverPosted) {
  ASSERT_TRUE(store_);
  const int64_t tuesday = 1000, wednesday = 2000;
  const PeriodKeys onTuesday{"2026-12-22", "2026-12-21", "2026-12"},
      onWednesday{"2026-12-23", "2026-12-21", "2026-12"};
  auto periodsOf = [&](int64_t at) { return at == tuesday ? onTuesday : onWednesday; };
  const std::string mode = "timed_game_paid";
  ASSERT_TRUE(store_->AddScore({mode, "Cheat", "Cork", 1, 0, 0, tuesday, "a"}, onTuesday, 0));
  ASSERT_TRUE(store_->AddScore({mode, "Honest", "Kerry", 2, 0, 0, wednesday, "b"}, onWednesday, 0));
  auto cheat = store_->AddScore({mode, "Cheat", "Cork", 10, 0, 4, wednesday, "c"}, onWednesday, 0);
  ASSERT_TRUE(cheat);
  EXPECT_FALSE(
      store_->AddScore({mode, "Cheat", "Cork", 10, 0, 4, wednesday, "c"}, onWednesday, wednesday - 600))
      << "the same post again within the window";
  ASSERT_EQ(Rows(store_->TopPlayers(mode, Span::Week, "2026-12-21", 10)), "Cheat 10-0; Honest 2-0; ");

  auto removed = store_->RemoveScore(*cheat, periodsOf);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->name + " " + std::to_string(removed->goals) + " " + std::to_string(removed->os),
            "Cheat 10 4");
  EXPECT_EQ(Rows(store_->TopPlayers(mode, Span::Week, "2026-12-21", 10)), "Honest 2-0; Cheat 1-0; ")
      << "the cheat's earlier post of the week is their best again";
  EXPECT_EQ(Rows(store_->TopPlayers(mode, Span::Today, "2026-12-23", 10)), "Honest 2-0; ")
      << "the cheat posted nothing else that day";
  EXPECT_EQ(Rows(store_->TopCounties(Span::AllTime, "all", 10)), "Kerry 6/1; Cork 3/1; ");
  EXPECT_EQ(Rows(store_->TopCounties(Span::Today, "2026-12-23", 10)), "Kerry 6/1; ");
  EXPECT_FALSE(store_->RemoveScore(*cheat, periodsOf));
}

TEST(StoreSettings, ADatabaseIsPrintedWithoutItsPassword) {
  struct Case {
    const char* db;
    const char* printed;
  };
  for (const Case& c :
       {Case{"postgresql://app:s3cret@db.example/freetaker", "postgresql://app:***@db.example/freetaker"},
        Case{"postgres://app@db/freetaker?password=s3cret&sslmode=require",
             "postgres://app@db/freetaker?password=***&sslmode=require"},
        Case{"postgresql:///freetaker?host=/run/postgresql", "postgresql:///freetaker?host=/run/postgresql"},
        Case{"scores:with@signs.db", "scores:with@signs.db"}}) {
    EXPECT_EQ(PrintableDb(c.db), c.printed) << c.db;
  }
}

TEST(SeveralServers, TwoServersOnOnePostgresDatabaseShowOneBoardAndHandAGameToOneAsker) {
  if (!PgCluster::TestsUsePostgres()) GTEST_SKIP() << "servers share a database on PostgreSQL only";
  TestServer first;
  TestServer second([&](ServerConfig& c) { c.dbPath = first.DbPath(); });
  HttpClient a = first.Client(), b = second.Client();
  const std::string board = "/master/get_score_master.php?mode=main_game_free&version=0&timespan=today";
  EXPECT_EQ(b.Get(board).body, "") << "now rendered and kept by the second server";
  ASSERT_EQ(a.Post(TestServer::PostQuery("Shared", 1, 1, "Clare", "main_game_free")).status, 200);
  std::string seen;
  for (int i = 0; i < 50 && seen.empty(); ++i) {
    seen = b.Get(board).body;
    if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(seen.find("Shared"), std::string::npos) << "the second server redraws after the first's post";

  const std::string tag = a.Get("/multiplayer/insert_new_game.php?name=Host&county=Clare").body;
  ASSERT_EQ(tag.size(), 22u);
  constexpr int kAskers = 100;
  std::atomic<int> ready{0}, winners{0}, others{0};
  std::vector<std::thread> askers;
  for (int i = 0; i < kAskers; ++i) {
    askers.emplace_back([&, i] {
      HttpClient client = (i % 2 ? first : second).Client();
      ++ready;
      while (ready < kAskers) std::this_thread::yield();
      const std::string body = client.Get("/multiplayer/insert_or_update_game.php").body;
      if (body == tag) ++winners;
      if (body == "next_game_available") ++others;
    });
  }
  for (auto& asker : askers) asker.join();
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(others, kAskers - 1);
}

TEST(SeveralServers, AGameChangedThroughOneServerIsAnsweredChangedByTheOther) {
  if (!PgCluster::TestsUsePostgres()) GTEST_SKIP() << "servers share a database on PostgreSQL only";
  TestServer first;
  TestServer second([&](ServerConfig& c) { c.dbPath = first.DbPath(); });
  HttpClient a = first.Client(), b = second.Client();
  // What the first server answers once the second's change has reached it (one notification's trip).
  auto seenByFirst = [&](const std::string& target, const std::string& expected) {
    std::string seen;
    for (int i = 0; i < 100 && seen != expected; ++i) {
      seen = a.Get(target).body;
      if (seen != expected) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen;
  };
  const std::string tag = a.Get("/multiplayer/insert_new_game.php?name=Host&county=Clare").body;
  ASSERT_EQ(tag.size(), 22u);
  const std::string game = "game_tag=" + tag;
  // Each poll below is answered once through the store, and kept by the first server from then on.
  EXPECT_EQ(a.Get("/multiplayer/wait_for_player_2_to_join.php?" + game).body, "");
  ASSERT_EQ(b.Get("/multiplayer/insert_or_update_game.php").body, tag);
  EXPECT_EQ(b.Get("/multiplayer/join_game.php?name=Guest&county=Kerry&" + game).body, "Host*****Clare");
  EXPECT_EQ(seenByFirst("/multiplayer/wait_for_player_2_to_join.php?" + game, "Guest*****Kerry"),
            "Guest*****Kerry");

  EXPECT_EQ(a.Get("/multiplayer/update_status_to_ready.php?player=1&" + game).body, "OK");
  EXPECT_EQ(a.Get("/multiplayer/wait_for_other_player_to_be_ready.php?" + game).body, "waiting");
  EXPECT_EQ(b.Get("/multiplayer/update_status_to_ready.php?player=2&" + game).body, "OK");
  EXPECT_EQ(seenByFirst("/multiplayer/wait_for_other_player_to_be_ready.php?" + game, "ready"), "ready");

  const std::string opponent = "/multiplayer/get_opponents_score.php?player=1&" + game;
  EXPECT_EQ(a.Get(opponent).body, "0*****0");
  EXPECT_EQ(b.Get("/multiplayer/get_opponents_score.php?player=2&goals=1&points=4&" + game).body, "0*****0");
  EXPECT_EQ(seenByFirst(opponent, "1*****4"), "1*****4");
  EXPECT_EQ(a.Get("/multiplayer/update_status_to_finished.php?player=1&goals=0&points=9&" + game).body, "OK");
  EXPECT_EQ(a.Get("/multiplayer/wait_for_other_player_to_be_finished.php?" + game).body, "waiting");
  EXPECT_EQ(b.Get("/multiplayer/update_status_to_finished.php?player=2&goals=2&points=3&" + game).body, "OK");
  EXPECT_EQ(seenByFirst("/multiplayer/wait_for_other_player_to_be_finished.php?" + game, "finished"),
            "finished");
  EXPECT_EQ(seenByFirst(opponent, "2*****3"), "2*****3");
}

TEST(SeveralServers, APostMeetingALockHeldByAnotherProcessIsAnswered503AndStoredWhenSentAgain) {
  if (!PgCluster::TestsUsePostgres()) GTEST_SKIP() << "the SQLite case is in BusyStore";
  TestServer server;
  PGconn* other = PQconnectdb(server.DbPath().c_str());
  ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
  PQclear(PQexec(other, "BEGIN"));
  PQclear(PQexec(other, "LOCK TABLE scores IN EXCLUSIVE MODE"));
  const std::string post = TestServer::PostQuery("Patient", 2, 0, "Mayo", "timed_game_paid");
  HttpClient client = server.Client();
  const auto start = std::chrono::steady_clock::now();
  auto refused = client.Post(post);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
      << "the wait for a lock is bounded";
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.headers["retry-after"], "1");
  PQclear(PQexec(other, "COMMIT"));
  PQfinish(other);
  const std::string board = "/master/get_score_master.php?mode=timed_game_paid&version=0&timespan=today";
  EXPECT_EQ(client.Get(board).body, "") << "nothing was stored";
  EXPECT_EQ(client.Post(post).status, 200) << "the resent post is not taken for a repeat";
  EXPECT_NE(client.Get(board).body.find("Patient"), std::string::npos);
}

}  // namespace
