// Two freetaker programs playing each other as bots ("--bot match"), side by side against a real
// freetaker-server: they find each other through the lobby, play the timed match in real time, each
// seeing the other's running score, and agree on the result.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>

#include "support/GameProgram.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

struct Side {
  std::string name, county, score;
};

struct BotRun {
  ProgramRun run;
  Side own, opponent;
  std::string verdict;
  struct Moment {
    std::string score;
    double at = 0.0;
    int clock = -1;  // the clock's count when the own score moved (-1 for the opponent's line)
  };
  std::vector<Moment> ownMoves, opponentMoves;
};

// Reads the bot's lines: the running moves and the closing "opponent ..." line.
void Parse(BotRun& b) {
  static const std::regex kOwn(R"(^running own (\d+-\d+ \(\d+\)) at ([0-9.]+) clock (\d+)$)");
  static const std::regex kOpponent(R"(^running opponent (\d+-\d+ \(\d+\)) at ([0-9.]+)$)");
  static const std::regex kResult(
      R"(^opponent (.+) \((.*)\) (\d+-\d+ \(\d+\)), own (.+) \((.*)\) (\d+-\d+ \(\d+\)): (.+)$)");
  std::istringstream lines(b.run.out);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, m, kOwn)) {
      b.ownMoves.push_back({m[1], std::stod(m[2]), std::stoi(m[3])});
    } else if (std::regex_match(line, m, kOpponent)) {
      b.opponentMoves.push_back({m[1], std::stod(m[2])});
    } else if (std::regex_match(line, m, kResult)) {
      b.opponent = {m[1], m[2], m[3]};
      b.own = {m[4], m[5], m[6]};
      b.verdict = m[7];
    }
  }
}

// What a bot said of its way through the lobby, and its last lines.
std::string LobbyLines(const ProgramRun& run) {
  std::istringstream lines(run.err);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[lobby]") || !line.starts_with("[")) kept += "  " + line + "\n";
  return kept + "  exit " + (run.exitStatus ? std::to_string(*run.exitStatus) : "killed") + "\n" + run.out;
}

int Total(const std::string& score) {
  return std::stoi(score.substr(score.find('(') + 1));
}

// Every point `scorer` made while the clock still ran reached `watcher`'s opponent line within 2 s.
void ExpectSeenWithinTwoSeconds(const BotRun& scorer, const BotRun& watcher, const char* who) {
  int checked = 0;
  for (const BotRun::Moment& own : scorer.ownMoves) {
    if (own.clock < 1) continue;  // scored in the last second: the finish carries it
    ++checked;
    const BotRun::Moment* seen = nullptr;
    for (const BotRun::Moment& o : watcher.opponentMoves)
      if (o.score == own.score) {
        seen = &o;
        break;
      }
    ASSERT_NE(seen, nullptr) << who << "'s " << own.score << " never reached the other side\n"
                             << watcher.run.out;
    EXPECT_LE(seen->at - own.at, 2.0) << who << "'s " << own.score;
    EXPECT_GE(seen->at - own.at, 0.0) << who << "'s " << own.score << " seen before it was scored";
  }
  EXPECT_GE(checked, 1) << who << " scored nothing while the clock ran\n" << scorer.run.out;
}

TEST(BotMatchE2e, TwoBotsStartedSideBySidePlayAWholeMatchAndAgreeOnTheResult) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  GameProgram programA, programB;
  const auto args = [&](const char* name, int county, const char* policy, const char* seed) {
    return std::vector<std::string>{"--bot",        "match",
                                    "--sport",      "hurling",
                                    "--server",     server.Base(),
                                    "--pref",       std::string("UserName1=") + name,
                                    "--pref-int",   "CountyInt=" + std::to_string(county),
                                    "--bot-policy", policy,
                                    "--seed",       seed};
  };
  BotRun a, b;
  // The debug log on standard error: the lobby's steps of both sides, should they not meet.
  const std::vector<std::string> log = {"FREETAKER_DEBUG_LOG=1"};
  std::thread runA([&] { a.run = programA.Run(args("Aoife", 29, "points", "1"), 200000, log); });
  std::thread runB([&] { b.run = programB.Run(args("Ciara", 4, "mixed", "2"), 200000, log); });
  runA.join();
  runB.join();
  // One side's failure can leave the other waiting alone: both are shown.
  const std::string both = "Aoife:\n" + LobbyLines(a.run) + "Ciara:\n" + LobbyLines(b.run);
  ASSERT_EQ(a.run.exitStatus, 0) << both;
  ASSERT_EQ(b.run.exitStatus, 0) << both;
  Parse(a);
  Parse(b);

  // Each names the other, and both hold the same two final scores.
  EXPECT_EQ(a.own.name, "Aoife");
  EXPECT_EQ(a.own.county, "Westmeath");
  EXPECT_EQ(b.own.name, "Ciara");
  EXPECT_EQ(a.opponent.name, b.own.name);
  EXPECT_EQ(a.opponent.county, b.own.county);
  EXPECT_EQ(b.opponent.name, a.own.name);
  EXPECT_EQ(b.opponent.county, a.own.county);
  EXPECT_EQ(a.opponent.score, b.own.score);
  EXPECT_EQ(b.opponent.score, a.own.score);
  // One verdict, the one the scores give.
  const int diff = Total(a.own.score) - Total(b.own.score);
  EXPECT_EQ(a.verdict, diff > 0 ? "You won!" : diff < 0 ? "You lost" : "A draw") << a.run.out;
  EXPECT_EQ(b.verdict, diff < 0 ? "You won!" : diff > 0 ? "You lost" : "A draw") << b.run.out;

  ExpectSeenWithinTwoSeconds(a, b, "Aoife");
  ExpectSeenWithinTwoSeconds(b, a, "Ciara");
}

}  // namespace
}  // namespace e2e
