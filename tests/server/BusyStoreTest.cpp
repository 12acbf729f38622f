// Requests that need no store call are answered while store calls wait.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "SqliteStore.h"
#include "support/TestServer.h"

namespace {

const std::string kBoard = "/master/get_score_master(1).php?mode=timed_game_paid&version=94&timespan=today";

TEST(BusyStore, RenderedBoardsAndHealthAnswerWhilePostsWaitForTheDatabase) {
  TestServer server;
  HttpClient reader = server.Client();
  ASSERT_EQ(reader.Post(TestServer::PostQuery("First", 1, 1, "Cork", "timed_game_paid")).status, 200);
  const std::string board = reader.Get(kBoard).body;  // now rendered and kept
  ASSERT_NE(board, "");

  // Another connection holds the write lock, so every post waits inside the store.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(server.DbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  constexpr int kPosts = 12;  // more than the server has threads of any kind
  std::vector<long> statuses(kPosts);
  std::vector<std::thread> posters;
  for (int i = 0; i < kPosts; ++i) {
    posters.emplace_back([&, i] {
      statuses[i] =
          server.Client()
              .Post(TestServer::PostQuery("Waiter" + std::to_string(i), 0, 1, "Kerry", "main_game_free"))
              .status;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the posts are all waiting now

  reader.SetTimeout(1000);  // well inside the store's wait for the lock
  EXPECT_EQ(reader.Get("/health").body, "ok\n");
  EXPECT_EQ(reader.Get(kBoard).body, board);
  EXPECT_EQ(reader.Get("/no/such/path").status, 404);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (auto& poster : posters) poster.join();
  for (long status : statuses) EXPECT_EQ(status, 200);
}

TEST(BusyStore, APostMeetingALockHeldPastTheBoundIsAnswered503AndStoredWhenSentAgain) {
  TestServer server;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(server.DbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string post = TestServer::PostQuery("Patient", 2, 0, "Mayo", "timed_game_paid");
  std::vector<HttpClient::Result> refused(3);
  std::vector<std::thread> posters;
  const auto start = std::chrono::steady_clock::now();
  for (auto& result : refused) posters.emplace_back([&] { result = server.Client().Post(post); });
  for (auto& poster : posters) poster.join();
  const auto waited = std::chrono::steady_clock::now() - start;
  // The posts queued behind the first give up with it rather than each waiting out the bound.
  EXPECT_LT(waited, 2 * freetaker::server::SqliteStore::kDefaultBusyWait);
  for (const auto& result : refused) {
    EXPECT_EQ(result.status, 503);
    EXPECT_EQ(result.headers.count("retry-after") ? result.headers.at("retry-after") : "", "1");
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  HttpClient client = server.Client();
  EXPECT_EQ(client.Get(kBoard).body, "") << "nothing was stored";
  EXPECT_EQ(client.Post(post).status, 200);
  EXPECT_NE(client.Get(kBoard).body.find("Patient"), std::string::npos);
}

}  // namespace
