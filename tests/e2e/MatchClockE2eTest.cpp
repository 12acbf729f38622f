// The match clock of a head-to-head match against the real freetaker-server, the opponent played by
// plain requests: readiness, the count-in, the opponent's running score, the finish; and the two
// waits for the opponent, which say when the opponent is silent and end when the match is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/flow/scriptdisplayTimed.h"
#include "game/frontend/MenuNames.h"
#include "support/HeadlessGame.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using Clock = game::scriptdisplayTimed;

class MatchClockE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Running()) << server.Output(); }

  // The opponent opens a match in slot 1; this player joins it in slot 2.
  std::string OpenMatch() {
    const auto opened = opponent.Get("/multiplayer/insert_new_game.php?name=Rival&county=");
    EXPECT_EQ(opened.status, 200) << opened.error;
    const auto joined =
        opponent.Get("/multiplayer/join_game.php?game_tag=" + opened.body + "&name=Me&county=");
    EXPECT_EQ(joined.status, 200) << joined.error;
    return opened.body;
  }
  void LoadMatch(const std::string& tag) {
    ft::Prefs::SetString(keys::kHurlingOrFootball, "H");
    ft::Prefs::SetString(keys::kSelectedGameMode, game::modes::kTimedGame);
    ft::Prefs::SetString(keys::kThisIsMultiplayer, game::flags::kYes);
    ft::Prefs::SetString(keys::kMultiplayer1Or2, "2");
    ft::Prefs::SetString(keys::kCurrentGameTag, tag);
    ASSERT_TRUE(g.harness().Load(std::string(names::kGameScene)));
  }
  // Steps frames (sleeping a little each, so the server's replies come in) until `done` or
  // `gameSeconds` of game time have passed.
  bool StepUntil(const std::function<bool()>& done, double gameSeconds) {
    const double until = Now() + gameSeconds;
    while (Now() < until) {
      g.harness().Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  std::string Label(std::string_view name) { return g.harness().LabelText(std::string(name)); }
  bool Shown(std::string_view name) {
    ft::GameObject* o = g.harness().scene().Find(name, true);
    return o && o->activeInHierarchy();
  }
  static double Now() { return ft::Time::timeAsDouble(); }
  int InfoFontSize() {
    ft::GameObject* o = g.harness().scene().Find(names::kTextInfo, true);
    const ft::Text* t = o ? o->GetComponent<ft::Text>() : nullptr;
    return t ? t->fontSize : 0;
  }

  LiveServer server;
  HttpClient opponent{server.Base()};
  HeadlessGame g{server.Base()};
};

TEST_F(MatchClockE2e, ReadyCountInOpponentScoreAndFinishAgainstTheServer) {
  const std::string tag = OpenMatch();
  LoadMatch(tag);
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextInfo) == Clock::kWaitingForOpponent; }, 3.0));
  EXPECT_EQ(InfoFontSize(), Clock::kSentenceFontSize)
      << "the sentence is drawn at the size that keeps it on one line";
  EXPECT_EQ(Label(names::kTextTimed), "60");
  EXPECT_EQ(ft::Prefs::GetString(keys::kGameIsPaused), "YES");
  EXPECT_FALSE(Shown(names::kButtonPause)) << "a match cannot be paused";
  StepUntil([] { return false; }, 2.0);
  EXPECT_EQ(Label(names::kTextTimed), "60") << "the clock ran before the opponent was ready";

  ASSERT_EQ(opponent.Get("/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag).status, 200);
  for (std::string_view step : {"3", "2", "1", "GO!"}) {
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextInfo) == step; }, 2.0)) << step;
    EXPECT_GT(InfoFontSize(), Clock::kSentenceFontSize)
        << "the count-in keeps the label's own size: " << step;
  }
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextTimed) == "59"; }, 2.5));
  EXPECT_EQ(Label(names::kTextInfo), "");
  EXPECT_EQ(ft::Prefs::GetString(keys::kGameIsPaused), "NO");

  ASSERT_EQ(
      opponent.Get("/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag + "&goals=1&points=2")
          .status,
      200);
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextOpponent) == "Opponent\n1-2(5)"; }, 3.0));
  // This player's running score travels with its polls: the opponent sees it within two seconds.
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 1);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 1);
  const auto seenRunning = [&] {
    return opponent.Get("/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag).body == "1*****1";
  };
  EXPECT_TRUE(StepUntil(seenRunning, 2.0)) << "the running score did not reach the opponent";

  // Time up: this player's score is reported; the clock waits for the opponent to finish.
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 2);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 3);
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextTimed) == "0"; }, 62.0));
  const auto seen = [&] {
    return opponent.Get("/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag).body == "2*****3";
  };
  ASSERT_TRUE(StepUntil(seen, 5.0)) << "the final score did not reach the server";
  EXPECT_FALSE(Shown(names::kPanelAds)) << "no extra-time offer in a match";
  ASSERT_EQ(
      opponent
          .Get("/multiplayer/update_status_to_finished.php?player=1&game_tag=" + tag + "&goals=1&points=2")
          .status,
      200);
  // Both finished: the result scene follows a second later, with both final scores and the verdict.
  ASSERT_TRUE(StepUntil([&] { return ft::SceneManager::ActiveSceneName() == Clock::kResultScene; }, 5.0));
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextVerdict) == "You won!"; }, 5.0));
  EXPECT_EQ(Label("TextOwnScore"), "2-3 (9)");
  EXPECT_EQ(Label("TextOpponentScore"), "1-2 (5)");
  EXPECT_EQ(Label(names::kTextRecordedMatch), "") << "a live match";
  // The finish carried this player's running score second by second (1-1 and 2-3 may fall in one
  // second): the server keeps it for later players, ending at the final score.
  const auto recorded = opponent.Get("/multiplayer/get_recorded_opponent.php?score=9");
  EXPECT_TRUE(std::regex_match(recorded.body, std::regex(R"(Me\*{10}2\*{5}3\*{5}(\d+:1:1,)?\d+:2:3)")))
      << recorded.body;
}

TEST_F(MatchClockE2e, AMatchTheServerNoLongerHasEndsTheWaitAtOnceWithAWayBack) {
  struct Case {
    const char* what;
    std::function<std::string()> tag;
  };
  const Case cases[] = {
      {"unknown (404)", [] { return std::string("AAAAAAAAAAAAAAAAAAAAAAAA"); }},
      {"cancelled (410)",
       [&] {
         const std::string tag = opponent.Get("/multiplayer/insert_new_game.php?name=Rival&county=").body;
         EXPECT_EQ(opponent.Get("/multiplayer/cancel_game.php?game_tag=" + tag).status, 200);
         return tag;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMatch(c.tag());
    ASSERT_TRUE(StepUntil([&] { return Shown(names::kButtonLeaveMatch); }, 3.0));
    EXPECT_EQ(Label(names::kTextInfo), Clock::kMatchGone);
    StepUntil([] { return false; }, 2.0);
    EXPECT_EQ(Label(names::kTextTimed), "60") << "no count for a match that is gone";
    ASSERT_TRUE(g.harness().PressButton(std::string(names::kButtonLeaveMatch)));
    EXPECT_TRUE(StepUntil([&] { return ft::SceneManager::ActiveSceneName() == names::kMainMenuScene; }, 1.0));
  }
}

TEST_F(MatchClockE2e, ASilentOpponentIsToldAfterAMinuteAndTheWaitGoesOn) {
  const std::string tag = OpenMatch();
  LoadMatch(tag);
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextInfo) == Clock::kWaitingForOpponent; }, 3.0));
  EXPECT_FALSE(
      StepUntil([&] { return Shown(names::kButtonLeaveMatch); }, Clock::kOpponentSilentSeconds - 2.0));
  ASSERT_TRUE(StepUntil([&] { return Shown(names::kButtonLeaveMatch); }, 6.0));
  EXPECT_EQ(Label(names::kTextInfo), Clock::kOpponentSilent);
  // Still polling: the opponent turns up and the match starts.
  ASSERT_EQ(opponent.Get("/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag).status, 200);
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextInfo) == "3"; }, 3.0));
  EXPECT_FALSE(Shown(names::kButtonLeaveMatch));
}

}  // namespace
}  // namespace e2e
