// The running-statistics reports the manager sends, the server address setting, and the
// reachability test, against a loopback server (or a loopback port nothing listens on).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ManagerFixture.h"
#include "game/core/RunningStatsIncrement.h"
#include "game/core/ServerConfig.h"

namespace game::test {
namespace {

// Checks the manager's traffic from both ends: the loopback server keeps the requests it saw,
// while the log tells when an upload has ended. ReportTarget spells out the expected path and
// query, and LogCount counts log lines. The server address comes from ft::Settings or the
// environment, so a test that wants its reports to reach a server sets it before StartGame, which
// already sends one.
constexpr const char* kReportPath = "/master/increment_running_stats.php";

std::string ReportTarget(const char* games, const char* shots, const char* points) {
  return std::string(kReportPath) + "?games_played=" + games + "&shots_taken=" + shots +
         "&points_scored=" + points;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCount(std::string_view text) {
  int n = 0;
  for (const std::string& line : ft::Debug::Lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(ManagerTest, GameStartAndScoresSendOneReportEach) {
  ft::test::TestHttpServer server;
  ft::Settings::Set("server", server.Url("/"));  // a trailing slash is dropped
  StartGame(modes::kMainGame);
  gm->AddScore(values::kScoreGoal);
  gm->AddScore(values::kScorePoint);
  gm->AddScore(values::kScorePointx2);
  gm->AddScore("WIDE");  // not a score: no report
  // One report for the start and three for the scores make 4; uploads end over later frames, hence
  // the polling.
  ASSERT_TRUE(FramesUntil([&] { return LogCount("Form upload complete!") == 4; }));
  // Gives a surplus report, such as one for "WIDE", time to show up before the counts are taken.
  h.Frames(10);

  std::vector<ft::test::TestHttpServer::Seen> seen = server.seen();
  ASSERT_EQ(seen.size(), 4u);
  // Requests may arrive in any order; each is a POST with an empty form body.
  std::vector<std::string> targets;
  for (const auto& s : seen) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.body, "");
    targets.push_back(s.target);
  }
  std::sort(targets.begin(), targets.end());
  std::vector<std::string> expected = {ReportTarget("1", "0", "0"), ReportTarget("0", "0", "3"),
                                       ReportTarget("0", "0", "1"), ReportTarget("0", "0", "2")};
  // With both lists sorted, a missing or doubled report still fails, whatever the order of
  // arrival.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(targets, expected);
  EXPECT_EQ(LogCount("Form upload complete!"), 4);
}

TEST_F(ManagerTest, ReportAddressEscapesItsCounts) {
  StartGame(modes::kMainGame);
  const std::string base = ServerBaseUrl();
  EXPECT_EQ(RunningStatsIncrement::Url("0", "0", "3"), base + ReportTarget("0", "0", "3"));
  // Odd counts cannot change the path or add query keys.
  EXPECT_EQ(RunningStatsIncrement::Url("1&x=2", "0", "/.."),
            base + std::string(kReportPath) + "?games_played=1%26x%3D2&shots_taken=0&points_scored=%2F..");
}

TEST_F(ManagerTest, WithoutAServerReportsFailQuietlyIntoTheLog) {
  StartGame(modes::kMainGame);
  gm->AddScore(values::kScoreGoal);
  // Both reports end (with the transport's error text) and the game goes on.
  ASSERT_TRUE(FramesUntil([&] {
    // The whole log is scanned anew on each poll, so the count restarts at zero. StartGame and the
    // goal send one report each, hence the wait for 2.
    int errors = 0;
    for (const std::string& line : ft::Debug::Lines())
      errors += line.rfind("[game]", 0) == 0 && line.find("default Player1") == std::string::npos;
    return errors >= 2;
  }));
  EXPECT_EQ(LogCount("Form upload complete!"), 0);
  EXPECT_EQ(GameManagerStatics::score, 3);
  EXPECT_EQ(lives, 3);
}

TEST(ServerConfig, SettingThenEnvironmentThenDefault) {
  ft::Settings::Clear();
  const char* saved = std::getenv("FREETAKER_SERVER");
  // Copied because changing the environment may invalidate the pointer from getenv; afterwards
  // `saved` serves only to tell unset from empty.
  const std::string savedValue = saved ? saved : "";
  ::unsetenv("FREETAKER_SERVER");
  EXPECT_EQ(ServerBaseUrl(), "http://127.0.0.1:8080");
  ::setenv("FREETAKER_SERVER", "http://127.0.0.1:9000/", 1);
  EXPECT_EQ(ServerBaseUrl(), "http://127.0.0.1:9000");
  // The variable still holds port 9000 here, so reading 7000 shows that the setting wins.
  ft::Settings::Set("server", "http://localhost:7000");
  EXPECT_EQ(ServerBaseUrl(), "http://localhost:7000");
  EXPECT_EQ(ServerUrl("/master/x.php"), "http://localhost:7000/master/x.php");
  if (saved)
    ::setenv("FREETAKER_SERVER", savedValue.c_str(), 1);
  else
    ::unsetenv("FREETAKER_SERVER");
  ft::Settings::Clear();
}

TEST_F(ManagerTest, ReachabilityTestWritesConnectionFound) {
  StartGame(modes::kMainGame);
  {
    ft::test::TestHttpServer server;
    ft::Settings::Set(kReachabilitySetting, server.Url("/generate_204"));
    EXPECT_TRUE(gm->CheckForInternetConnection());
    EXPECT_EQ(Pref(keys::kConnectionFound), "YES");
    // An answer alone is not enough: this server is reached, but its reply to /404 counts as no
    // connection.
    ft::Settings::Set(kReachabilitySetting, server.Url("/404"));
    EXPECT_FALSE(gm->CheckForInternetConnection());
    EXPECT_EQ(Pref(keys::kConnectionFound), "NO");
  }
  // Here nothing answers at all, unlike the /404 case above.
  ft::Settings::Set(kReachabilitySetting, "http://127.0.0.1:" + std::to_string(ft::test::ClosedPort()) + "/");
  EXPECT_FALSE(gm->CheckForInternetConnection());
  EXPECT_EQ(Pref(keys::kConnectionFound), "NO");
}

}  // namespace
}  // namespace game::test
