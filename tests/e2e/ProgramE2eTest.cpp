// The built freetaker program, headless with an input script, against a real freetaker-server
// started here: the tap and swipe of the script reach the server as a game and a shot.
#include <gtest/gtest.h>

#include <regex>

#include "game/core/RunningStatsIncrement.h"
#include "support/GameProgram.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

// Wait for the ball, tap right of the left sixth to raise it and swipe up the middle once it is in
// the air. The runner steps its frames as fast as it can and ends with whatever is still in flight,
// so the script then plays on long enough in game time (a few tenths of a second of real time) for
// the score's report, sent last, to be answered.
constexpr const char* kOneShot =
    "wait 2\n"
    "tap 800 600\n"
    "wait 0.7\n"
    "swipe 540 400 540 1100 0.1\n"
    "wait 600\n";

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
  return n;
}

TEST(ProgramE2e, AScriptedTapAndSwipeReachTheServerAsOneGameAndOneShot) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  GameProgram program;
  const auto script = program.WriteFile("one-shot.txt", kOneShot);
  // The reachability test, too, stays on this machine.
  const auto settings =
      program.WriteFile("settings.json", "{\"reachabilityUrl\": \"" + server.Base() + "/health\"}");

  const ProgramRun run =
      program.Run({"--headless", "--server", server.Base(), "--secret-file", server.SecretFile().string(),
                   "--settings", settings.string(), "--mode", "main", "--sport", "hurling", "--script",
                   script.string(), "--print-label", "TextScore", "--print-log"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");

  // The combined score, the bracketed number, is what the score reports added up to.
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match, std::regex(R"(TextScore: SCORE\\n\d+-\d+ \((\d+)\))")))
      << run.out;
  const int points = std::stoi(match[1]);
  // The reports completed: the game start's at least is logged (a shot's log line goes with its ball
  // when the reply comes after it), and none failed.
  EXPECT_GE(Count(run.out, std::string(game::RunningStatsIncrement::kSuccessLog)), 1) << run.out;
  EXPECT_EQ(Count(run.out, "onnect"), 0) << run.out;
  EXPECT_EQ(Count(run.out, "HTTP "), 0) << run.out;
  const RunningTotals expected{1, 1, points};
  EXPECT_EQ(server.WaitForTotals(expected), expected) << Describe(server.Totals());
}

// A script that ends the frame after the swipe: the runner waits for the reports still under way
// before it exits, so they are answered and logged, not dropped.
TEST(ProgramE2e, ReportsStillInFlightAtTheEndOfTheScriptAreAnswered) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  GameProgram program;
  const auto script = program.WriteFile(
      "ends-at-once.txt", "wait 2\ntap 800 600\nwait 0.7\nswipe 540 400 540 1100 0.1\nwait 1f\n");
  const auto settings =
      program.WriteFile("settings.json", "{\"reachabilityUrl\": \"" + server.Base() + "/health\"}");
  const ProgramRun run =
      program.Run({"--headless", "--server", server.Base(), "--settings", settings.string(), "--mode", "main",
                   "--sport", "hurling", "--script", script.string(), "--print-log"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
  // The game start's report and the shot's.
  EXPECT_EQ(Count(run.out, std::string(game::RunningStatsIncrement::kSuccessLog)), 2) << run.out;
  const auto totals = server.Totals();
  ASSERT_TRUE(totals.has_value());
  EXPECT_EQ(totals->games, 1);
  EXPECT_EQ(totals->shots, 1);
}

}  // namespace
}  // namespace e2e
