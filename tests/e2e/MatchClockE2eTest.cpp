// The match clock of a head-to-head match against the real freetaker-server, the opponent played by
// plain requests: readiness, the count-in, the opponent's running score, the finish; and the two
// waits for the opponent, which say when the opponent is silent and end when the match is gone; a
// finish the server failed to store is sent again, a refused one is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>
#include <vector>

#include "DirectSql.h"
#include "HttpClient.h"
#include "engine/device/Debug.h"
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

  // From an open match to this player's time up at 2-3 (the opponent at 1-2, finished or not);
  // `beforeTimeUp` runs with two seconds to go.
  void PlayToTimeUp(const std::string& tag, bool opponentFinishes,
                    const std::function<void()>& beforeTimeUp) {
    LoadMatch(tag);
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextInfo) == Clock::kWaitingForOpponent; }, 3.0));
    ASSERT_EQ(opponent.Get("/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag).status, 200);
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextTimed) == "59"; }, 6.0));
    ft::Prefs::SetInt(keys::kRunningScoreGoal, 2);
    ft::Prefs::SetInt(keys::kRunningScorePoints, 3);
    if (opponentFinishes) {
      ASSERT_EQ(opponent
                    .Get("/multiplayer/update_status_to_finished.php?player=1&game_tag=" + tag +
                         "&goals=1&points=2")
                    .status,
                200);
    }
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextTimed) == "2"; }, 62.0));
    beforeTimeUp();
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextTimed) == "0"; }, 3.0));
  }
  // Steps until the debug log holds a line containing `text` from `from` on, for at most `wallSeconds`
  // of wall-clock time: a server waiting out a locked database takes its time whatever the frames do.
  bool StepUntilLogged(std::string_view text, size_t from, double wallSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < until) {
      if (StepUntil([&] { return !HeadlessGame::LogContaining(text, from).empty(); }, 0.1)) return true;
    }
    return false;
  }
  // The statuses the server answered this player's (slot 2's) finish reports with, in its access log.
  std::vector<int> FinishStatuses() const {
    static const std::regex kFinish(R"(update_status_to_finished\.php\?player=[^1]\S* (\d{3}) )");
    std::vector<int> out;
    const std::string log = server.Output();
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kFinish); it != std::sregex_iterator(); ++it)
      out.push_back(std::stoi((*it)[1]));
    return out;
  }
  std::string OpponentWait(const std::string& tag) {
    return opponent.Get("/multiplayer/wait_for_other_player_to_be_finished.php?&game_tag=" + tag).body;
  }
  Clock* MatchClock() {
    ft::GameObject* o = g.harness().scene().Find(names::kMatchClock, true);
    return o ? o->GetComponent<Clock>() : nullptr;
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

// The server fails the first finish (its database busy past its bound; keeping the recording refused,
// the finish itself stored): the clock sends it again a back-off later, the server keeps the side
// once, and both sides reach the result.
TEST_F(MatchClockE2e, AFinishTheServerFailedToStoreIsSentAgainAndBothSidesReachTheResult) {
  struct Fault {
    const char* what;
    const char* add;
    const char* remove;
    int status;
  };
  const Fault faults[] = {
      {"database busy", "BEGIN IMMEDIATE", "COMMIT", 503},
      {"recording refused",
       "CREATE TRIGGER refuse BEFORE INSERT ON recordings BEGIN SELECT RAISE(ABORT, 'no'); END",
       "DROP TRIGGER refuse", 500},
  };
  DirectSql db((server.Dir() / "e2e.db").string());
  ASSERT_EQ(db.Error(), "");
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const std::string tag = OpenMatch();
    const size_t logFrom = ft::Debug::Lines().size();
    const size_t sentBefore = FinishStatuses().size();
    const std::string keptBefore = db.Column("SELECT count(*) FROM recordings");
    PlayToTimeUp(tag, true, [&] { ASSERT_TRUE(db.Exec(f.add)) << db.Error(); });
    ASSERT_FALSE(HasFatalFailure());
    const std::string failed = "finish failed (" + std::to_string(f.status) + ")";
    const bool sawFailure = StepUntilLogged(failed, logFrom, 10.0);
    ASSERT_TRUE(db.Exec(f.remove)) << db.Error();
    ASSERT_TRUE(sawFailure);
    ASSERT_TRUE(StepUntil([&] { return ft::SceneManager::ActiveSceneName() == Clock::kResultScene; }, 20.0));
    EXPECT_TRUE(StepUntil([&] { return Label(names::kTextVerdict) == "You won!"; }, 5.0));
    EXPECT_EQ(OpponentWait(tag), "finished") << "the opponent's wait ends too";
    EXPECT_EQ(opponent.Get("/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag).body, "2*****3");
    std::vector<int> sent = FinishStatuses();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(std::min(sentBefore, sent.size())));
    EXPECT_EQ(sent, (std::vector<int>{f.status, 200}));
    EXPECT_EQ(db.Column("SELECT count(*) FROM recordings"), std::to_string(std::stoi(keptBefore) + 1))
        << "the side is kept once";
  }
}

// A finish the server refuses (a slot it does not know, a match it does not have) would be refused
// again: it is sent once, and the match ends with its message and the way back.
TEST_F(MatchClockE2e, ARefusedFinishIsNotSentAgainAndEndsTheMatch) {
  struct Refusal {
    const char* what;
    std::function<void(Clock&)> spoil;
    int status;
  };
  const Refusal refusals[] = {
      {"unknown slot", [](Clock& c) { c.strPlayer1or2 = "3"; }, 400},
      {"unknown match", [](Clock& c) { c.strCurrentGameTag = "AAAAAAAAAAAAAAAAAAAAAAAA"; }, 404},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const std::string tag = OpenMatch();
    const size_t logFrom = ft::Debug::Lines().size();
    const size_t sentBefore = FinishStatuses().size();
    PlayToTimeUp(tag, true, [&] {
      Clock* clock = MatchClock();
      ASSERT_NE(clock, nullptr);
      r.spoil(*clock);
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return Shown(names::kButtonLeaveMatch); }, 5.0));
    EXPECT_EQ(Label(names::kTextInfo), Clock::kMatchGone);
    // Longer than every back-off together: nothing more is sent.
    StepUntil([] { return false; }, 20.0);
    EXPECT_TRUE(HeadlessGame::LogContaining("finish failed", logFrom).empty());
    EXPECT_EQ(
        HeadlessGame::LogContaining("finish refused (" + std::to_string(r.status) + ")", logFrom).size(), 1u);
    EXPECT_EQ(FinishStatuses().size(), sentBefore + 1) << "sent once";
    EXPECT_EQ(ft::SceneManager::ActiveSceneName(), names::kGameScene);
    ASSERT_TRUE(g.harness().PressButton(std::string(names::kButtonLeaveMatch)));
    EXPECT_TRUE(StepUntil([&] { return ft::SceneManager::ActiveSceneName() == names::kMainMenuScene; }, 1.0));
  }
}

// Leaving the game scene while the finish waits to be sent again stops it: the finish that would now
// be stored is never sent.
TEST_F(MatchClockE2e, LeavingTheSceneStopsTheFinishBeingSentAgain) {
  DirectSql db((server.Dir() / "e2e.db").string());
  ASSERT_EQ(db.Error(), "");
  const std::string tag = OpenMatch();
  const size_t logFrom = ft::Debug::Lines().size();
  PlayToTimeUp(tag, true, [&] { ASSERT_TRUE(db.Exec("BEGIN IMMEDIATE")) << db.Error(); });
  ASSERT_FALSE(HasFatalFailure());
  const bool sawFailure = StepUntilLogged("finish failed (503)", logFrom, 10.0);
  if (sawFailure) {
    ASSERT_TRUE(g.harness().Load(std::string(names::kMainMenuScene)));
  }
  ASSERT_TRUE(db.Exec("COMMIT")) << db.Error();
  ASSERT_TRUE(sawFailure);
  StepUntil([] { return false; }, 20.0);
  ASSERT_TRUE(g.SettleReports());
  EXPECT_EQ(FinishStatuses(), (std::vector<int>{503}));
  EXPECT_EQ(OpponentWait(tag), "waiting") << "this side's finish was stored after all";
}

// A server that cannot be reached is tried kFinishTries times over the growing back-offs, then the
// match says so and offers the way back.
TEST_F(MatchClockE2e, AFinishThatCannotReachTheServerIsTriedAFewTimesThenSaysSo) {
  const std::string tag = OpenMatch();
  const size_t logFrom = ft::Debug::Lines().size();
  PlayToTimeUp(tag, true, [&] { server.Stop(); });
  ASSERT_FALSE(HasFatalFailure());
  const double timeUp = Now();
  ASSERT_TRUE(StepUntil([&] { return Shown(names::kButtonLeaveMatch); }, 60.0));
  EXPECT_EQ(Label(names::kTextInfo), Clock::kCannotReach);
  double backOffs = 0.0;
  for (int gap = 1; gap < Clock::kFinishTries; ++gap)
    backOffs += Clock::kFinishFirstBackOff * (1 << (gap - 1));
  EXPECT_GE(Now() - timeUp, backOffs) << "sent again at once";
  EXPECT_EQ(HeadlessGame::LogContaining("finish failed (0)", logFrom).size(),
            static_cast<size_t>(Clock::kFinishTries - 1));
  EXPECT_EQ(HeadlessGame::LogContaining("giving up", logFrom).size(), 1u);
  StepUntil([] { return false; }, 20.0);
  EXPECT_EQ(HeadlessGame::LogContaining("finish failed", logFrom).size(),
            static_cast<size_t>(Clock::kFinishTries - 1))
      << "nothing is sent after giving up";
}

}  // namespace
}  // namespace e2e
