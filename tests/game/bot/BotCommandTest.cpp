// The runner's bot command: a named mode and sport played to game over with its records printed;
// unknown names are refused with a message.
#include <gtest/gtest.h>

#include <sstream>

#include "../scoring/CompleteGameScene.h"
#include "engine/runtime/Harness.h"
#include "game/bot/BotCommand.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/shot/script_Player.h"

namespace bot_test {
namespace {

// Runs the bot command against string streams, once for a whole sudden-death football game and
// once for each of two refused argument sets, and checks the return code together with what lands
// on each stream. A played game returns 0 and leaves err empty; a refusal returns 2 and leaves out
// empty.
TEST(BotCommandTest, PlaysANamedModeAndSportAndPrintsTheRecords) {
  scoring_test::RegisterCompleteGameScene();
  // Statics outlive a single test, so whatever another test in the same process left in these
  // classes is cleared before the game starts.
  game::GameManagerStatics::ResetStatics();
  game::PlanePitchStatics::ResetStatics();
  game::script_Player::ResetStatics();
  ft::Harness h;
  std::ostringstream out, err;
  EXPECT_EQ(game::bot::RunBotCommand(h, "sudden_death", "F", "points", out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("bot sudden death, football: game over"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"Games Played Sudden Death Football\" = 1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"Shots Taken Sudden Death\" = "), std::string::npos) << out.str();
}

TEST(BotCommandTest, RefusesUnknownModesAndPolicies) {
  ft::Harness h;
  struct Case {
    std::string_view mode, policy, message;
  };
  // Each message quotes the refused word: "timed" is turned down as a mode, "lobs" as a policy
  // although its mode is accepted.
  for (const Case& c : {Case{"timed", "", "unknown bot mode \"timed\""},
                        Case{"main", "lobs", "unknown bot policy \"lobs\""}}) {
    std::ostringstream out, err;
    EXPECT_EQ(game::bot::RunBotCommand(h, c.mode, "H", c.policy, out, err), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace bot_test
