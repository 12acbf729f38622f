// The running statistics: reports and today's totals.
#include <gtest/gtest.h>

#include "support/TestServer.h"

namespace {

std::string Report(int games, int shots, int points) {
  return "/master/increment_running_stats.php?games_played=" + std::to_string(games) +
         "&shots_taken=" + std::to_string(shots) + "&points_scored=" + std::to_string(points);
}

TEST(LiveStatsProtocol, ReportsAddUpToTodaysTotals) {
  TestServer server;
  HttpClient client = server.Client();
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "0*0*0");
  for (auto [g, s, p] : {std::tuple{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 3}, {0, 0, 1}, {0, 0, 2}})
    ASSERT_EQ(client.Post(Report(g, s, p)).status, 200);
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "1*2*6");

  // Midnight in Dublin starts a new day of totals; the old day is kept but not shown.
  server.Clock().Advance(12 * 3600);
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "0*0*0");
  ASSERT_EQ(client.Post(Report(1, 0, 0)).status, 200);
  server.Restart();
  EXPECT_EQ(server.Client().Get("/master/get_points_running.php").body, "1*0*0");
}

// A report counts at most 10 of each: 10 is added in full, 11 in any field is refused and adds nothing.
TEST(LiveStatsProtocol, AReportCountsAtMostTenOfEach) {
  TestServer server;
  HttpClient client = server.Client();
  ASSERT_EQ(client.Post(Report(10, 10, 10)).status, 200);
  for (auto [g, s, p] : {std::tuple{11, 0, 0}, {0, 11, 0}, {0, 0, 11}, {11, 11, 11}})
    EXPECT_EQ(client.Post(Report(g, s, p)).status, 400) << g << " " << s << " " << p;
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "10*10*10");
}

TEST(LiveStatsProtocol, BadReportsChangeNothing) {
  TestServer server;
  HttpClient client = server.Client();
  const std::string cases[] = {
      "/master/increment_running_stats.php?games_played=1&shots_taken=0",
      "/master/increment_running_stats.php?games_played=1000000&shots_taken=0&points_scored=0",
      "/master/increment_running_stats.php?games_played=-1&shots_taken=0&points_scored=0",
      "/master/increment_running_stats.php?games_played=1;DROP&shots_taken=0&points_scored=0",
      "/master/increment_running_stats.php?games_played=x&shots_taken=0&points_scored=0",
  };
  for (const auto& target : cases) EXPECT_EQ(client.Post(target).status, 400) << target;
  EXPECT_EQ(client.Get(Report(1, 0, 0)).status, 405);
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "0*0*0");
}

}  // namespace
