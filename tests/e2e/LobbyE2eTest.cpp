// The head-to-head lobby against the real freetaker-server, the other player played by plain
// requests: creating and waiting, joining, entering the match, and the failures that must end in a
// message rather than in a match with an empty tag.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "HttpClient.h"
#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/RecordedMatch.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/StartOrJoinGame.h"
#include "game/online/HeadToHeadReplies.h"
#include "support/HeadlessGame.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using Lobby = game::StartOrJoinGame;

class LobbyE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Running()) << server.Output();
    ft::Prefs::SetString(keys::kUserName1, "Aoife");
    ft::Prefs::SetInt(keys::kCountyInt, 29);  // Westmeath
    ft::Prefs::SetString(keys::kHurlingOrFootball, "H");
  }
  void OpenLobby() { ASSERT_TRUE(g.harness().Load(std::string(names::kHeadToHeadLobbyScene))); }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      g.harness().Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  std::string Label(std::string_view name) { return g.harness().LabelText(std::string(name)); }
  static std::string Pref(std::string_view key) { return ft::Prefs::GetString(std::string(key)); }
  static bool InMatch() { return ft::SceneManager::ActiveSceneName() == names::kGameScene; }

  LiveServer server;
  HttpClient other{server.Base()};
  HeadlessGame g{server.Base()};
};

TEST_F(LobbyE2e, ACreatorWaitsForAJoinerThenBothPlayTheMatch) {
  OpenLobby();
  ASSERT_TRUE(StepUntil([&] { return !Pref(keys::kCurrentGameTag).empty(); }, 5.0));
  EXPECT_EQ(Label(names::kTextPlayer1), "Aoife");
  EXPECT_EQ(Label(names::kTextCounty1), "Westmeath");
  EXPECT_EQ(Label(names::kTextPlayer2), Lobby::kSearching);
  EXPECT_EQ(Label(names::kTextCounty2), "");
  const std::string tag = other.Get("/multiplayer/insert_or_update_game.php").body;
  ASSERT_EQ(tag, Pref(keys::kCurrentGameTag));
  EXPECT_EQ(other.Get("/multiplayer/join_game.php?name=Ciara&county=Cork&game_tag=" + tag).body,
            "Aoife*****Westmeath");
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextPlayer2) == "Ciara"; }, 5.0));
  EXPECT_EQ(Label(names::kTextCounty2), "Cork");
  EXPECT_EQ(Label(names::kTextLobbyStatus), Lobby::kStarting);
  ASSERT_TRUE(StepUntil(InMatch, 10.0));
  g.harness().Frames(1);  // the game scene's components start
  EXPECT_EQ(Pref(keys::kMultiplayer1Or2), "1");
  EXPECT_EQ(Pref(keys::kThisIsMultiplayer), "YES");
  EXPECT_EQ(Pref(keys::kSelectedGameMode), game::modes::kTimedGame);
  EXPECT_EQ(Label(names::kTextOpponent), "Opponent\n0-0(0)");

  // The match: each side sees the other's running score.
  ASSERT_EQ(other.Get("/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag).status, 200);
  ASSERT_EQ(
      other.Get("/multiplayer/get_opponents_score.php?player=2&game_tag=" + tag + "&goals=0&points=3").status,
      200);
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextOpponent) == "Opponent\n0-3(3)"; }, 10.0));
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 1);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 0);
  const auto seen = [&] {
    return other.Get("/multiplayer/get_opponents_score.php?player=2&game_tag=" + tag).body == "1*****0";
  };
  EXPECT_TRUE(StepUntil(seen, 3.0));
}

TEST_F(LobbyE2e, AJoinerTakesTheWaitingGame) {
  const std::string tag = other.Get("/multiplayer/insert_new_game.php?name=Rival&county=Kerry").body;
  OpenLobby();
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextPlayer1) == "Rival"; }, 5.0));
  EXPECT_EQ(Label(names::kTextCounty1), "Kerry");
  EXPECT_EQ(Label(names::kTextPlayer2), "Aoife");
  EXPECT_EQ(Label(names::kTextCounty2), "Westmeath");
  EXPECT_EQ(other.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + tag).body,
            "Aoife*****Westmeath");
  ASSERT_TRUE(StepUntil(InMatch, 10.0));
  EXPECT_EQ(Pref(keys::kMultiplayer1Or2), "2");
  EXPECT_EQ(Pref(keys::kCurrentGameTag), tag);
  EXPECT_EQ(Pref(keys::kThisIsMultiplayer), "YES");
}

// Two players who asked at the same moment both created a game: the lobby's wait runs out, it withdraws
// its own game and asks again, and so joins the other's.
TEST_F(LobbyE2e, TwoCreatorsWhoAskedTogetherFindEachOther) {
  g.harness().PaceToRealTime(true);  // the lobby's waits are game time; the test's are real time
  OpenLobby();
  ASSERT_TRUE(StepUntil([&] { return !Pref(keys::kCurrentGameTag).empty(); }, 5.0));
  const std::string own = Pref(keys::kCurrentGameTag);
  const std::string theirs = other.Get("/multiplayer/insert_new_game.php?name=Rival&county=Kerry").body;
  const auto joined = [&] {
    return other.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + theirs).body ==
           "Aoife*****Westmeath";
  };
  EXPECT_FALSE(StepUntil(joined, Lobby::kRecheckAfter - 1.0)) << "asked again too soon";
  // The wait ends within kRecheckSpread; then three requests, which a loaded machine may hold a while.
  ASSERT_TRUE(StepUntil(joined, Lobby::kRecheckSpread + 20.0));
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextPlayer1) == "Rival"; }, 10.0));
  ASSERT_TRUE(StepUntil(InMatch, 10.0));
  EXPECT_EQ(Pref(keys::kMultiplayer1Or2), "2");
  EXPECT_EQ(Pref(keys::kCurrentGameTag), theirs);
  EXPECT_EQ(other.Get("/multiplayer/join_game.php?name=Late&county=Cork&game_tag=" + own).status, 410)
      << "the lobby's own game was not withdrawn";
}

// Nobody joins: after thirty seconds the lobby offers the recording nearest this player's best timed
// score, exactly as the server kept it, and plays it instead of a live match.
TEST_F(LobbyE2e, ALonePlayerIsOfferedARecordedOpponentAfterThirtySeconds) {
  // Two past matches whose first players reported their running scores.
  const auto pastMatch = [&](const std::string& name, int goals, int points, const std::string& timeline) {
    const std::string tag = other.Get("/multiplayer/insert_new_game.php?name=" + name + "&county=Kerry").body;
    ASSERT_EQ(other.Get("/multiplayer/join_game.php?name=Late&county=Cork&game_tag=" + tag).status, 200);
    ASSERT_EQ(other.Get("/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag).status, 200);
    ASSERT_EQ(other.Get("/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag).status, 200);
    ASSERT_EQ(other
                  .Get("/multiplayer/update_status_to_finished.php?player=1&game_tag=" + tag + "&goals=" +
                       std::to_string(goals) + "&points=" + std::to_string(points) + "&timeline=" + timeline)
                  .status,
              200);
  };
  pastMatch("Rival", 1, 1, "2:0:1,9:1:1");  // 4, as near as this player's best
  pastMatch("Star", 9, 9, "1:9:9");         // 36
  ft::Prefs::SetInt(game::RecordKey(game::RecordFamily::HighScore, game::RecordMode::TimedGame, true), 5);

  OpenLobby();
  const double opened = ft::Time::timeAsDouble();
  ASSERT_TRUE(StepUntil(
      [&] {
        return g.harness().scene().Find(names::kButtonRecordedMatch) != nullptr &&
               g.harness().scene().Find(names::kButtonRecordedMatch)->activeInHierarchy();
      },
      60.0));
  EXPECT_GE(ft::Time::timeAsDouble() - opened, Lobby::kRecordedOfferAfter);
  EXPECT_EQ(Label(names::kTextLobbyStatus), Lobby::kRecordedOffer);
  EXPECT_EQ(Label(names::kTextPlayer2), Lobby::kSearching) << "the search goes on beside the offer";

  ASSERT_TRUE(g.harness().PressButton(std::string(names::kButtonRecordedMatch)));
  EXPECT_EQ(Label(names::kTextPlayer2), "Rival");
  EXPECT_EQ(Label(names::kTextCounty2), "Kerry");
  ASSERT_TRUE(StepUntil(InMatch, 10.0));
  ASSERT_TRUE(game::RecordedMatch::current.has_value());
  const std::vector<game::TimelineEntry> expected{{2, 0, 1}, {9, 1, 1}};
  EXPECT_EQ(game::RecordedMatch::current->timeline, expected);
  EXPECT_EQ(Pref(keys::kThisIsMultiplayer), "YES");
  // The waiting game was withdrawn.
  EXPECT_EQ(other.Get("/multiplayer/insert_or_update_game.php").body, "next_game_available");
}

TEST_F(LobbyE2e, FailuresEndInAMessageAndNeverInAMatch) {
  // The server gone before the lobby asks: the player still sees who is asking.
  server.Stop();
  OpenLobby();
  g.harness().Frames(1);
  EXPECT_EQ(Label(names::kTextPlayer1), "Aoife");
  EXPECT_EQ(Label(names::kTextCounty1), "Westmeath");
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextLobbyStatus) == Lobby::kCannotReach; }, 20.0));
  StepUntil([] { return false; }, 1.0);
  EXPECT_FALSE(InMatch());
  EXPECT_EQ(Pref(keys::kCurrentGameTag), "");
}

TEST_F(LobbyE2e, ACancelledOrLeftGameEndsTheWait) {
  // Cancelled on the server: the wait ends with a message.
  OpenLobby();
  ASSERT_TRUE(StepUntil([&] { return !Pref(keys::kCurrentGameTag).empty(); }, 5.0));
  const std::string cancelled = Pref(keys::kCurrentGameTag);
  ASSERT_EQ(other.Get("/multiplayer/cancel_game.php?game_tag=" + cancelled).body, "OK");
  EXPECT_TRUE(StepUntil([&] { return Label(names::kTextLobbyStatus) == Lobby::kGameGone; }, 5.0));
  EXPECT_FALSE(InMatch());

  // The cancel button withdraws the waiting game and leaves the lobby.
  ft::Prefs::SetString(keys::kCurrentGameTag, "");
  OpenLobby();
  ASSERT_TRUE(StepUntil([&] { return !Pref(keys::kCurrentGameTag).empty(); }, 5.0));
  const std::string left = Pref(keys::kCurrentGameTag);
  ASSERT_NE(left, cancelled);
  ASSERT_TRUE(g.harness().PressButton(std::string(names::kButtonCancel)));
  ASSERT_TRUE(StepUntil([] { return ft::SceneManager::ActiveSceneName() == names::kGameSelectScene; }, 5.0));
  StepUntil([] { return false; }, 1.0);
  EXPECT_EQ(other.Get("/multiplayer/join_game.php?name=Late&county=Cork&game_tag=" + left).status, 410);
  EXPECT_EQ(other.Get("/multiplayer/insert_or_update_game.php").body, "next_game_available");
}

// A join the server refuses because the game changed between the lobby's ask and its join: another
// joiner took the slot (409) or the creator cancelled (410). The lobby never plays that game: it asks
// again and joins another waiting game, or, with none, creates its own and searches.
struct Refusal {
  const char* name;
  int status;
  bool anotherWaiting;
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class RefusedJoinE2e : public LobbyE2e, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedJoinE2e, TheLobbyAsksAgainAndNeverPlaysTheRefusedGame) {
  const Refusal c = GetParam();
  const std::string first = other.Get("/multiplayer/insert_new_game.php?name=Rival&county=Kerry").body;
  ASSERT_TRUE(game::online::IsWellFormedTag(first));
  OpenLobby();
  // The ask is answered and the join queued in one frame; requests go out at the next frame's start,
  // so the game changes on the server before the join reaches it.
  ASSERT_TRUE(StepUntil([&] { return Label(names::kTextPlayer2) == "Aoife"; }, 5.0));
  if (c.status == 409)
    ASSERT_EQ(other.Get("/multiplayer/join_game.php?name=Thief&county=Cork&game_tag=" + first).status, 200);
  else
    ASSERT_EQ(other.Get("/multiplayer/cancel_game.php?game_tag=" + first).body, "OK");
  std::string second;
  if (c.anotherWaiting) second = other.Get("/multiplayer/insert_new_game.php?name=Second&county=Mayo").body;
  const size_t logFrom = ft::Debug::Lines().size();
  const std::string refused = "join refused (" + std::to_string(c.status) + ")";
  EXPECT_TRUE(StepUntil([&] { return !HeadlessGame::LogContaining(refused, logFrom).empty(); }, 5.0))
      << ::testing::PrintToString(HeadlessGame::LogContaining("lobby", logFrom));

  if (c.anotherWaiting) {
    ASSERT_TRUE(StepUntil(InMatch, 10.0));
    EXPECT_EQ(Pref(keys::kCurrentGameTag), second);
    EXPECT_EQ(Pref(keys::kMultiplayer1Or2), "2");
    EXPECT_EQ(Lobby::strOpponentName, "Second");
    EXPECT_EQ(other.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + second).body,
              "Aoife*****Westmeath");
  } else {
    ASSERT_TRUE(StepUntil([&] { return Label(names::kTextPlayer2) == Lobby::kSearching; }, 5.0));
    EXPECT_EQ(Label(names::kTextPlayer1), "Aoife");
    EXPECT_FALSE(StepUntil(InMatch, 3.0));
    const std::string own = Pref(keys::kCurrentGameTag);
    EXPECT_TRUE(game::online::IsWellFormedTag(own)) << own;
    EXPECT_NE(own, first);
    EXPECT_EQ(Pref(keys::kMultiplayer1Or2), "1");
  }
  // The refused game is as the other side left it.
  if (c.status == 409)
    EXPECT_EQ(other.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + first).body,
              "Thief*****Cork");
  else
    EXPECT_EQ(other.Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + first).status, 410);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedJoinE2e,
                         ::testing::Values(Refusal{"TakenThenAnotherGame", 409, true},
                                           Refusal{"TakenThenNone", 409, false},
                                           Refusal{"CancelledThenAnotherGame", 410, true},
                                           Refusal{"CancelledThenNone", 410, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
