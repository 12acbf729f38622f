// What an operator relies on: rate limits behind a trusted proxy, /metrics, HEAD /health, the
// access log, and the backup and remove-score commands.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "AccessLog.h"
#include "TrustedProxies.h"
#include "support/ServerProcess.h"
#include "support/TestServer.h"
#include "tests/support/TempDir.h"

namespace {

using namespace freetaker::server;

const std::string kSep = "*************************";

std::unique_ptr<HttpClient> ForwardedClient(const TestServer& server, const std::string& forwardedFor) {
  auto client = std::make_unique<HttpClient>(server.Base());
  client->AddHeader("X-Forwarded-For: " + forwardedFor);
  return client;
}

TEST(Operator, RateLimitsRefuseTheFloodAndServeEveryoneElse) {
  TestServer server([](ServerConfig& c) {
    // One server and the same two addresses serve all three cases, so the three limits must be
    // counted apart: if they shared one allowance, the second case would start with the flooder
    // already refused.
    c.postsPerMinute = c.gamesPerMinute = c.statsPerMinute = 3;
    c.trustedProxies = {"127.0.0.1"};
  });
  struct Case {
    const char* what;
    bool post;
    std::string target;
  };
  const Case cases[] = {
      {"score posts", true, TestServer::PostQuery("Flood", 1, 1, "Cork", "main_game_free")},
      {"new games", false, "/multiplayer/insert_new_game.php?name=Flood&county=Cork"},
      {"statistics", true,
       "/master/increment_running_stats.php?games_played=1&shots_taken=0&points_scored=0"},
  };
  for (const Case& c : cases) {
    // nginx appends the address it was reached from; what the client wrote before it is not believed.
    auto flooder = ForwardedClient(server, "192.0.2.1, 203.0.113.5");
    auto neighbour = ForwardedClient(server, "198.51.100.7");
    auto send = [&](HttpClient& client) { return c.post ? client.Post(c.target) : client.Get(c.target); };
    // Requests 0 to 2 use up the allowance of 3 and requests 3 to 5 get 429. A missing Retry-After
    // header reads as an empty string, which atoi turns into 0, so the check for at least 1 also
    // catches its absence.
    for (int i = 0; i < 6; ++i) {
      auto r = send(*flooder);
      EXPECT_EQ(r.status, i < 3 ? 200 : 429) << c.what << " #" << i;
      if (i >= 3) {
        EXPECT_GE(std::atoi(r.headers["retry-after"].c_str()), 1) << c.what;
      }
    }
    // The neighbour arrives over the same proxy, so a limit kept by peer address would refuse it
    // here.
    EXPECT_EQ(send(*neighbour).status, 200) << c.what;
    EXPECT_EQ(ForwardedClient(server, "192.0.2.1")->Get("/health").status, 200) << "reads are not limited";
  }
  // Three accepted reports from the flooder and one from the neighbour, each with games_played=1,
  // make 4. Had the three refused ones counted, the first number would be 7.
  EXPECT_EQ(server.Client().Get("/master/get_points_running.php").body, "4*0*0")
      << "refused reports count nothing";
}

TEST(Operator, AForwardedAddressFromAnUntrustedPeerIsIgnored) {
  TestServer server([](ServerConfig& c) { c.postsPerMinute = 2; });
  int i = 0;
  for (int expected : {200, 200, 429}) {
    const std::string name = "P" + std::to_string(++i);
    EXPECT_EQ(ForwardedClient(server, "203.0.113." + std::to_string(i))
                  ->Post(TestServer::PostQuery(name, 0, 1, "Cork", "main_game_free"))
                  .status,
              expected)
        << "every post comes from 127.0.0.1, whatever the header says";
  }

  // From here the address rule is checked directly, without a server.
  std::string error;
  auto proxies = TrustedProxies::Parse({"10.0.0.1", "10.0.0.2"}, error);
  ASSERT_TRUE(proxies) << error;
  const auto at = [](const char* text) { return boost::asio::ip::make_address(text); };
  struct Case {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  };
  for (const Case& c :
       {Case{"10.0.0.1", "203.0.113.9", "203.0.113.9"},
        Case{"10.0.0.1", "6.6.6.6, 203.0.113.9, 10.0.0.2", "203.0.113.9"}, Case{"10.0.0.1", "", "10.0.0.1"},
        Case{"10.0.0.1", "not-an-address", "10.0.0.1"}, Case{"::ffff:10.0.0.1", "203.0.113.9", "203.0.113.9"},
        Case{"203.0.113.4", "6.6.6.6", "203.0.113.4"}}) {
    EXPECT_EQ(proxies->ClientOf(at(c.peer), c.forwardedFor).to_string(), c.client)
        << c.peer << " / " << c.forwardedFor;
  }
  // One bad entry fails the whole list, even beside a good one, and the error quotes the entry.
  EXPECT_FALSE(TrustedProxies::Parse({"10.0.0.1", "nginx"}, error));
  EXPECT_NE(error.find("\"nginx\""), std::string::npos) << error;
}

TEST(Operator, MetricsCountRequestsAndRefusalsAndHealthAnswersHead) {
  TestServer server;
  HttpClient client = server.Client();
  EXPECT_EQ(client.Get("/health").body, "ok\n");
  auto head = client.Head("/health");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  // HEAD announces the length GET would send, the 3 bytes of "ok\n", while the body stays empty.
  EXPECT_EQ(head.headers["content-length"], "3");
  EXPECT_EQ(client.Post("/health").headers["allow"], "GET, HEAD");
  EXPECT_EQ(client.Post(TestServer::PostQuery("Forger", 1, 1, "Cork", "main_game_free", "wrong")).status,
            403);
  EXPECT_EQ(client.Get("/no/such/path").status, 404);
  auto metrics = client.Get("/metrics");
  ASSERT_EQ(metrics.status, 200);
  // Five requests came before this one: GET, HEAD and POST on /health, the forged post and the
  // unknown path. GET and HEAD share the 200 line, which is why it reads 2. The request for
  // /metrics is not yet in its own answer, so the totals are 5 and not 6. The unknown path is
  // counted under "other", not under its own name.
  for (const char* line : {
           "freetaker_http_requests_total{path=\"/health\",status=\"200\"} 2\n",
           "freetaker_http_requests_total{path=\"/health\",status=\"405\"} 1\n",
           "freetaker_http_requests_total{path=\"/master/add_score_master.php\",status=\"403\"} 1\n",
           "freetaker_http_requests_total{path=\"other\",status=\"404\"} 1\n",
           "freetaker_posts_refused_total{reason=\"bad digest\"} 1\n",
           "freetaker_http_request_duration_seconds_bucket{le=\"+Inf\"} 5\n",
           "freetaker_http_request_duration_seconds_count 5\n",
           "freetaker_store_call_duration_seconds_count 1\n",
           "freetaker_open_connections 1\n",
           "# TYPE freetaker_http_request_duration_seconds histogram\n",
       }) {
    EXPECT_NE(metrics.body.find(line), std::string::npos) << line << "in:\n" << metrics.body;
  }
}

TEST(Operator, TheAccessLogHasALinePerRequestWithoutTheDigestOrTheGameTag) {
  const ft::test::TempDir folder("freetaker-access");
  const std::string log = folder.File("access.log");
  const std::string post = TestServer::PostQuery("Aoife", 1, 2, "Cork", "main_game_free");
  // The digest is the 32 characters after "hash=", which is itself 5 long. It is kept to search
  // the whole log for it later.
  const std::string digest = post.substr(post.find("hash=") + 5, 32);
  {
    // The inner block destroys the server before the log is read, so the file is read only once
    // the server is finished with it.
    TestServer server([&](ServerConfig& c) {
      c.accessLog = log;
      c.trustedProxies = {"127.0.0.1"};
    });
    auto client = ForwardedClient(server, "203.0.113.5");
    ASSERT_EQ(client->Post(post).status, 200);
    client->Get("/multiplayer/wait_for_player_2_to_join.php?&game_tag=AAAAAAAAAAAAAAAAAAAAAA");
  }
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::string first, second;
  std::getline(text, first);
  std::getline(text, second);
  // UTC with milliseconds, such as 2026-12-23T10:15:30.123Z.
  const std::string time = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)";
  // The address logged is the forwarded one, not 127.0.0.1. The score is 5 because a goal is worth
  // 3: 1 * 3 + 2. Only the value of hash becomes "-"; the other parameters stay readable and in
  // their order.
  EXPECT_TRUE(
      std::regex_match(first, std::regex(time + R"( 203\.0\.113\.5 POST /master/add_score_master\.php\?)"
                                                R"(name=Aoife&score=5&county=Cork&gamemode=main_game_free&)"
                                                R"(hash=-&goals=1&points=2&version=0 200 2 \d+\.\d{3}ms)")))
      << first;
  EXPECT_TRUE(
      std::regex_match(second, std::regex(time + R"( 203\.0\.113\.5 GET /multiplayer/)"
                                                 R"(wait_for_player_2_to_join\.php\?&game_tag=- 404 0 .*)")))
      << second;
  // str() gives the whole buffer, including the two lines getline has already taken, so this
  // searches the complete log.
  EXPECT_EQ(text.str().find(digest), std::string::npos);

  struct Case {
    const char* target;
    const char* logged;
  };
  // Parameter names are compared after percent-decoding, so "has%68" is recognised as hash, yet
  // the name is logged as it was written. A bare "hash" has no value to hide and stays, as does
  // the empty parameter before it. A line feed and quotes are percent-encoded, so a target cannot
  // break out of its log line.
  for (const Case& c :
       {Case{"/p?has%68=abc&x=1", "/p?has%68=-&x=1"}, Case{"/p?game_tag=t&&hash", "/p?game_tag=-&&hash"},
        Case{"/p\n?a=\"b\"", "/p%0A?a=%22b%22"}, Case{"/plain", "/plain"}}) {
    EXPECT_EQ(AccessLog::Redacted(c.target), c.logged) << c.target;
  }
}

// Runs one of the operator's commands to its end; returns its status and output.
std::pair<int, std::string> Command(const std::vector<std::string>& args) {
  // The environment is empty, so these commands have to work without the shared secret.
  ServerProcess command(args, {});
  // If no exit status is available the result is -1, which matches neither the 0 nor the 1 the
  // callers expect.
  const int status = command.WaitForExit().value_or(-1);
  return {status, command.Stdout() + command.Stderr()};
}

TEST(Operator, BackupCopiesTheLiveDatabaseAndRemoveScoreTakesACheatOffTheBoards) {
  const ft::test::TempDir folder("freetaker-operator");
  const std::string db = folder.File("scores.db"), copy = folder.File("copy.db");
  ServerProcess server({"--port", "0", "--db", db}, {std::string("FREETAKER_SECRET=") + TestServer::kSecret});
  auto port = server.WaitForPort();
  ASSERT_TRUE(port) << server.Stderr();
  HttpClient client("http://127.0.0.1:" + std::to_string(*port));
  // At 3 points a goal these are worth 3, 6 and 30. The same player posts twice so that removing
  // the 10-0 has an earlier score to fall back on.
  for (auto [name, goals, county] :
       {std::tuple{"Cheat", 1, "Cork"}, {"Honest", 2, "Kerry"}, {"Cheat", 10, "Cork"}})
    ASSERT_EQ(client.Post(TestServer::PostQuery(name, goals, 0, county, "timed_game_paid")).status, 200);
  const std::string board = "/master/get_score_master.php?mode=timed_game_paid&version=0&timespan=week";
  // rfind with position 0 matches only at the start, so this asks whether the board begins with
  // Cheat in first place.
  EXPECT_EQ(client.Get(board).body.rfind("1" + kSep + "Cheat" + kSep, 0), 0u);

  auto [backupStatus, backupSays] = Command({"backup", copy, "--db", db});
  EXPECT_EQ(backupStatus, 0) << backupSays;
  sqlite3* copied = nullptr;
  ASSERT_EQ(sqlite3_open(copy.c_str(), &copied), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(copied, "SELECT count(*) FROM scores", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // The copy has all three posts, including the 1-0 that the same player has since beaten.
  EXPECT_EQ(sqlite3_column_int(count, 0), 3);
  sqlite3_finalize(count);
  sqlite3_close(copied);

  std::smatch stored;
  // The match results point into the searched string, so it has to be a named variable that
  // outlives them; stored[1] is used until the end of the test.
  const std::string said = server.Stdout();
  ASSERT_TRUE(std::regex_search(
      said, stored,
      std::regex(R"(score (\d+) stored from 127\.0\.0\.1: Cheat \(Cork\) timed_game_paid 10-0)")))
      << said;
  auto [removeStatus, removeSays] = Command({"remove-score", stored[1], "--db", db});
  EXPECT_EQ(removeStatus, 0) << removeSays;
  EXPECT_NE(removeSays.find("removed score " + stored[1].str() + ": Cheat (Cork) timed_game_paid 10-0"),
            std::string::npos)
      << removeSays;
  // The running server notices the change within a second or two; the cheat's earlier post is their best.
  const std::string fixed = "1" + kSep + "Honest" + kSep + "Kerry" + kSep + "2-0" + kSep + "2" + kSep +
                            "Cheat" + kSep + "Cork" + kSep + "1-0";
  // Kerry's 6 comes from Honest's 2-0 and Cork's 3 from the 1-0 that is left, so the county totals
  // must drop the removed score too.
  const std::string counties =
      "1" + kSep + "6" + kSep + "Kerry" + kSep + "1" + kSep + "2" + kSep + "3" + kSep + "Cork" + kSep + "1";
  const std::string countyBoard =
      "/master/get_score_master.php?mode=county_total&version=0&timespan=county_all_time";
  // Polls for up to about 5 s (50 times 100 ms). The checks after the loop decide the result, so
  // running out of time shows up as a wrong board.
  for (int i = 0; i < 50 && client.Get(board).body != fixed; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(client.Get(board).body, fixed);
  EXPECT_EQ(client.Get(countyBoard).body, counties);
  // Removing the same score again is an error with status 1, not a silent success.
  auto [againStatus, againSays] = Command({"remove-score", stored[1], "--db", db});
  EXPECT_EQ(againStatus, 1);
  EXPECT_NE(againSays.find("no score " + stored[1].str()), std::string::npos) << againSays;
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitForExit(), 0);
}

}  // namespace
