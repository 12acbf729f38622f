// Many freetaker programs opening the head-to-head lobby at once while one game waits: exactly one of
// them joins it as player 2; every other goes on to a game of its own, and none enters a match with an
// empty tag or someone else's.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "HttpClient.h"
#include "support/GameProgram.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

// The value printed for a text preference ("KEY = VALUE (text)").
std::string PrintedPref(const std::string& out, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("(^|\\n)" + key + " = (.*) \\(text\\)"))) return "(missing)";
  return m[2];
}

TEST(JoinRaceE2e, ManyLobbiesOnOneWaitingGameGiveExactlyOnePlayerTwo) {
  LiveServer server;
  ASSERT_TRUE(server.Running()) << server.Output();
  HttpClient host(server.Base());
  const std::string tag = host.Get("/multiplayer/insert_new_game.php?name=Host&county=Kerry").body;
  ASSERT_EQ(tag.size(), 22u) << tag;

  constexpr int kClients = 8;
  std::vector<GameProgram> programs(kClients);
  std::vector<ProgramRun> runs(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i)
    threads.emplace_back([&, i] {
      // Seven seconds of real time: the joiner's three-second start delay has passed by then.
      runs[i] =
          programs[i].Run({"--headless", "--real-time", "--scene", "scene head to head lobby", "--frames",
                           "420", "--server", server.Base(), "--pref", "UserName1=P" + std::to_string(i),
                           "--pref-int", "CountyInt=4", "--print-pref", "multiplayer_1_or_2", "--print-pref",
                           "current_game_tag", "--print-label", "TextTimed"},
                          60000);
    });
  for (std::thread& t : threads) t.join();

  int joiners = 0;
  std::string winner;
  for (int i = 0; i < kClients; ++i) {
    SCOPED_TRACE("P" + std::to_string(i));
    const ProgramRun& r = runs[i];
    ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
    const std::string held = PrintedPref(r.out, "current_game_tag");
    const bool inMatch = r.out.find("TextTimed: 60") != std::string::npos;
    if (held == tag) {
      ++joiners;
      winner = "P" + std::to_string(i);
      EXPECT_EQ(PrintedPref(r.out, "multiplayer_1_or_2"), "2") << r.out;
      EXPECT_TRUE(inMatch) << r.out;
    } else {
      // A game of its own (or another client's): never an empty or malformed tag, even in a match.
      EXPECT_TRUE(std::regex_match(held, std::regex("[A-Za-z0-9_-]{22}"))) << r.out;
    }
  }
  EXPECT_EQ(joiners, 1);
  EXPECT_EQ(host.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + tag).body,
            winner + "*****Clare");
}

}  // namespace
}  // namespace e2e
