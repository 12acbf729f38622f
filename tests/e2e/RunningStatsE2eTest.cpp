// The game scene, headless, against the real freetaker-server: what the game reports while it is
// played is what the server's live totals show, and a server that goes away mid-game stops nothing.
#include <gtest/gtest.h>

#include "engine/device/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/RunningStatsIncrement.h"
#include "support/HeadlessGame.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

constexpr std::string_view kReportDone = game::RunningStatsIncrement::kSuccessLog;

class RunningStatsE2e : public ::testing::TestWithParam<std::string_view> {};

TEST_P(RunningStatsE2e, TodaysTotalsGrowByExactlyWhatTheGameReported) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  ASSERT_EQ(server.Totals(), (RunningTotals{0, 0, 0}));

  HeadlessGame g(server.Base());
  ASSERT_TRUE(g.LoadMainGame(GetParam()));
  constexpr int kBalls = 3;
  int struck = 0;
  for (int i = 0; i < kBalls; ++i) {
    const bool hit = g.PlayBall();
    EXPECT_TRUE(hit) << "ball " << i + 1 << " was not struck";
    struck += hit ? 1 : 0;
  }
  ASSERT_TRUE(g.SettleReports());

  // One game start, one report per strike, and the points the game manager added.
  const RunningTotals expected{1, struck, game::GameManagerStatics::score};
  EXPECT_EQ(server.Totals(), expected) << "server: " << Describe(server.Totals());
  // The game start's report runs on the game manager, which outlives every ball; a shot's report runs
  // on its ball and its log line is lost when the ball goes before the reply comes.
  EXPECT_GE(HeadlessGame::CountLogEndingWith(kReportDone), 1);
  EXPECT_TRUE(HeadlessGame::LogContaining("connect").empty());
}

INSTANTIATE_TEST_SUITE_P(BothSports, RunningStatsE2e, ::testing::Values("H", "F"),
                         [](const auto& info) { return info.param == "H" ? "Hurling" : "Football"; });

TEST(RunningStatsE2eServerGone, TheGameGoesOnAndTheFailureIsOnlyInTheDebugLog) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  HeadlessGame g(server.Base());
  ASSERT_TRUE(g.LoadMainGame("H"));
  ASSERT_TRUE(g.PlayBall());
  ASSERT_TRUE(g.SettleReports());
  ASSERT_EQ(server.Totals(), (RunningTotals{1, 1, game::GameManagerStatics::score}));
  const int reportsDone = HeadlessGame::CountLogEndingWith(kReportDone);

  ASSERT_EQ(server.Stop(), 0) << server.Output();
  const size_t logFrom = ft::Debug::Lines().size();
  ASSERT_TRUE(g.bot().WaitForReadyBall(15.0));
  ft::Ref<ft::GameObject> second = g.bot().ReadyBall();
  const double before = ft::Time::timeAsDouble();
  ASSERT_TRUE(g.PlayBall()) << "the ball after the server stopped was not struck";
  ASSERT_TRUE(g.SettleReports());

  // The report of that strike failed, and said so in the log only.
  const std::vector<std::string> failures = HeadlessGame::LogContaining("connect", logFrom);
  ASSERT_FALSE(failures.empty()) << "no failed report in the debug log";
  EXPECT_EQ(HeadlessGame::CountLogEndingWith(kReportDone), reportsDone);
  for (const std::string& label : g.AllLabelTexts()) {
    EXPECT_EQ(label.find("onnect"), std::string::npos) << "a label shows the failure: " << label;
    EXPECT_EQ(label.find(std::to_string(server.Port())), std::string::npos) << label;
  }

  // Frames kept running and the next ball was placed in place of the struck one.
  ASSERT_TRUE(g.bot().WaitForReadyBall(15.0)) << "no ball after the failed report";
  EXPECT_FALSE(second) << "the struck ball is still in play";
  EXPECT_GT(ft::Time::timeAsDouble(), before + 1.0);
}

}  // namespace
}  // namespace e2e
