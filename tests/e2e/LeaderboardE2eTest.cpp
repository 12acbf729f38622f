// The leaderboards against the real freetaker-server: a played game's score posted from the board
// scene shows on its boards with the player's row marked, hostile and accented names survive the
// trip, a refused post says why, a post without a connection is sent once later, and today's board
// gives the game its thresholds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuNames.h"
#include "game/online/HSController_master.h"
#include "game/online/LeaderboardBoards.h"
#include "game/online/LeaderboardReply.h"
#include "game/online/Load_Data.h"
#include "game/online/ScorePost.h"
#include "game/online/script_manage_running_data.h"
#include "support/HeadlessGame.h"
#include "support/LiveServer.h"

namespace e2e {
namespace {

using game::HSController_master;
using game::Load_Data;
using game::online::BoardFamily;
using game::online::BoardSpan;
namespace signals = game::signals;

// Steps frames until `done` (wall-clock bound: headless frames take microseconds).
bool StepUntil(ft::Harness& h, const std::function<bool()>& done, double maxSeconds = 10.0) {
  // A steady clock, so a change of the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  // The condition is tested before the deadline: one that already holds steps no frame, and one
  // met by the last frame still counts as success.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.Frames(1);
    // Gives the server real time to answer; without the pause the loop would spin through frames
    // while a reply is on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The default score is 1-4, which is 3 * 1 + 4 = 7 points, the total the county board is later
// expected to show.
struct Player {
  std::string name = "Player1";
  int countyInt = 5;  // Cork
  std::string sport = "H";
  int goals = 1, points = 4;
};

// Puts in place what a finished main game leaves behind, so that opening the board scene posts
// this score. The total is derived from goals and points to keep the three in agreement, and
// posting has to be allowed explicitly.
void WriteFinishedGame(const Player& p) {
  signals::kUserName1.Set(p.name);
  signals::kCountyInt.Set(p.countyInt);
  signals::kHurlingOrFootball.Set(p.sport);
  signals::kSelectedGameMode.Set(game::modes::kMainGame);
  signals::kLongRangeMode.Set(false);
  signals::kCurrentGameMode.Set(game::values::kBoardMainGame);
  signals::kRunningScoreGoal.Set(p.goals);
  signals::kRunningScorePoints.Set(p.points);
  signals::kCurrentScore.Set(3 * p.goals + p.points);
  signals::kAllowToPostScore.Set(true);
}

// The board scene, loaded and settled after its fetch.
struct BoardScene {
  // Pointers into the loaded scene, not owned. Open fills them and returns false if either is
  // missing, so the other methods need a successful Open first.
  HSController_master* controller = nullptr;
  Load_Data* list = nullptr;

  bool Open(HeadlessGame& g) {
    if (!g.harness().Load(std::string(game::names::kLeaderboardScene))) return false;
    g.harness().Frames(1);
    controller = g.harness().scene().FindObjectOfType<HSController_master>();
    list = g.harness().scene().FindObjectOfType<Load_Data>();
    return controller && list && Settle(g);
  }
  bool Settle(HeadlessGame& g) {
    // One frame first, so that a fetch just asked for can raise the running flag before it is
    // polled.
    g.harness().Frames(1);
    // Waits for the board's fetch, then for the outstanding reports, then steps three more frames.
    // The comma expression makes those frames count as true, and they run only if both waits
    // succeeded.
    return StepUntil(g.harness(), [&] { return !controller->boolLeaderboardIsRunning; }) &&
           g.SettleReports() && (g.harness().Frames(3), true);
  }
  std::string Info() const {
    // Text in a hidden object is reported as empty, because the player does not see it.
    return controller->objTextInfo->gameObject()->activeSelf() ? controller->objTextInfo->text : "";
  }
  // Counts instead of stopping at the first match, so a score stored or listed twice shows up as 2
  // where the tests expect 1.
  int RowsNamed(std::string_view name) const {
    int n = 0;
    for (const auto& r : list->LbData) n += r.name == name ? 1 : 0;
    return n;
  }
  bool MarkedRowIsRed() const {
    // markedRow counts from 1 and uses 0 for no marked row. Without this test, 0 - 1 would become
    // a huge child index; row 3 is child 2.
    if (list->markedRow() == 0) return false;
    ft::Transform* row = list->Row_Panel->transform().GetChild(static_cast<size_t>(list->markedRow() - 1));
    return row->gameObject()->GetComponent<ft::Image>()->color == glm::vec4(Load_Data::kMarkRed, 0, 0, 1);
  }
};

class LeaderboardE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(server.Running()) << server.Output();
    // Posts are accepted only when the game's key matches the server's; the test of a refused post
    // replaces it.
    ft::Settings::Set(game::online::kSecretSetting, LiveServer::kSecret);
  }
  // Declared before the game, which needs its address. Members are destroyed in reverse order, so
  // the server also outlives the game.
  LiveServer server;
  HeadlessGame g{server.Base()};
};

TEST_F(LeaderboardE2e, PlayedGameIsOnItsBoardsMarkedAndCountsForItsCounty) {
  // A scripted game: the bot scores, and the game's running score is what is posted.
  ASSERT_TRUE(g.LoadMainGame("F"));
  ASSERT_TRUE(g.PlayBall());
  ASSERT_TRUE(g.PlayBall());
  ASSERT_TRUE(g.SettleReports());
  Player p;
  // Football here, so that the hurling board of the same mode can later be shown to stay empty.
  p.sport = "F";
  p.goals = signals::kRunningScoreGoal.Get();
  p.points = signals::kRunningScorePoints.Get();
  // Without a score there would be nothing to find on the boards, and the checks below would
  // mislead.
  ASSERT_GT(3 * p.goals + p.points, 0) << "the bot scored nothing";
  ft::Settings::Set(game::online::kSecretSetting, LiveServer::kSecret);
  WriteFinishedGame(p);

  BoardScene board;
  ASSERT_TRUE(board.Open(g));
  EXPECT_EQ(board.controller->objHeaderText->text, "Main Game (Today)");
  EXPECT_EQ(board.RowsNamed("Player1"), 1) << board.Info();
  EXPECT_TRUE(board.MarkedRowIsRed());
  EXPECT_EQ(board.controller->game_mode, "main_game_free_football");

  // The one post made on opening must appear in every longer span as well, exactly once. Each
  // choice of span needs its own Settle before the rows are read.
  for (BoardSpan span : {BoardSpan::Week, BoardSpan::Month, BoardSpan::AllTime}) {
    board.controller->ChooseSpan(span);
    ASSERT_TRUE(board.Settle(g));
    EXPECT_EQ(board.RowsNamed("Player1"), 1) << game::online::Title(BoardFamily::MainGame, span);
    EXPECT_TRUE(board.MarkedRowIsRed());
  }
  // Not on the hurling board of the same mode, and counted in Cork's total.
  signals::kHurlingOrFootball.Set("H");
  // Chooses the family again after the change of sport, so that the rows are those for "H".
  board.controller->ChooseFamily(BoardFamily::MainGame);
  ASSERT_TRUE(board.Settle(g));
  EXPECT_EQ(board.RowsNamed("Player1"), 0);
  EXPECT_EQ(board.Info(), HSController_master::kEmptyBoard);
  board.controller->ChooseFamily(BoardFamily::CountyTotal);
  ASSERT_TRUE(board.Settle(g));
  // The server belongs to this test alone and has had one post, so a single county can have a
  // total.
  ASSERT_EQ(board.list->LbData.size(), 1u);
  EXPECT_EQ(board.list->LbData[0].name, "Cork");
  EXPECT_EQ(board.list->LbData[0].score, std::to_string(3 * p.goals + p.points) + " POINTS");
}

TEST_F(LeaderboardE2e, BracketedAndAccentedNamesRoundTripAndAreMarked) {
  for (const std::string name : {"[Se]an] {", "Ciar\xC3\xA1n"}) {
    Player p;
    p.name = name;
    // The length in bytes gives the two names different scores: 9 and 7 points, which with the
    // default goal make 12 and 10.
    p.points = static_cast<int>(name.size());
    WriteFinishedGame(p);
    BoardScene board;
    ASSERT_TRUE(board.Open(g));
    EXPECT_EQ(board.RowsNamed(name), 1) << name << ": " << board.Info();
    EXPECT_TRUE(board.MarkedRowIsRed()) << name;
    // Both rounds use the same server: the bracketed name comes first and is alone on the board,
    // then the accented one makes two rows.
    EXPECT_EQ(board.list->LbData.size(), 2u - (name[0] == '[' ? 1u : 0u)) << "the other player's row is gone";
  }
}

TEST_F(LeaderboardE2e, RefusedPostSaysWhyAndIsNotKept) {
  ft::Settings::Set(game::online::kSecretSetting, "not-the-server-secret");
  WriteFinishedGame({});
  // The fetch's wait after the post runs in real time: a paused game (time scale 0) still fetches.
  ft::Time::SetTimeScale(0.0f);
  BoardScene board;
  const bool opened = board.Open(g);
  // Put back before the assertion, which would leave the test on failure and let the paused clock
  // carry over into later tests.
  ft::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(opened);
  EXPECT_EQ(board.Info(),
            "Your score was not accepted: the game's leaderboard key does not match the server's.");
  EXPECT_EQ(board.RowsNamed("Player1"), 0);
  // A refusal is final: nothing is kept for another try, unlike a post that never reached a
  // server.
  EXPECT_EQ(signals::kPendingScorePost.Get(), "");
}

TEST_F(LeaderboardE2e, PostWithoutConnectionIsSentOnceWhenTheServerIsBack) {
  // Read before the server stops, so the game can be pointed at an address where nothing answers.
  const std::string liveBase = server.Base();
  ASSERT_EQ(server.Stop(), 0);
  LiveServer back;
  ASSERT_TRUE(back.Running()) << back.Output();
  ft::Settings::Set(game::kServerSetting, liveBase);  // the stopped one
  WriteFinishedGame({});
  BoardScene board;
  ASSERT_TRUE(board.Open(g));
  EXPECT_EQ(board.Info(), HSController_master::kPostKept);
  // The kept post is what the later openings send, so the test cannot go on without it.
  ASSERT_NE(signals::kPendingScorePost.Get(), "");

  ft::Settings::Set(game::kServerSetting, back.Base());
  // Two openings: the first sends the kept post, the second must not send it again.
  for (int opening = 0; opening < 2; ++opening) {
    BoardScene again;
    ASSERT_TRUE(again.Open(g));
    ASSERT_TRUE(again.Settle(g));
  }
  EXPECT_EQ(signals::kPendingScorePost.Get(), "");
  ::HttpClient http(back.Base());
  // Asks the new server directly, so the result does not depend on what the board scene shows.
  const auto county = http.Get(game::online::FetchPath(game::online::kBoardPath, BoardFamily::CountyTotal,
                                                       true, 94, BoardSpan::Today));
  const std::vector<std::string> fields = game::online::SplitFields(county.body);
  // Guards the reads of fields[1] and fields[3] below.
  ASSERT_GE(fields.size(), 4u) << county.body;
  // The county total adds up its posts, so a second sending would show here as 14 points and a
  // count of 2.
  EXPECT_EQ(fields[1], "7") << "the kept post (1-4) was stored once";
  EXPECT_EQ(fields[3], "1") << "posts counted for the county";
}

TEST_F(LeaderboardE2e, TodaysThresholdsComeFromTheSeededBoard) {
  ::HttpClient http(server.Base());
  // Goals and points of each seed. Their totals are 19, 18, 17, 3, 4 and 1, not in descending
  // order, so the thresholds come out right only if the scores are ranked.
  const int scores[][2] = {{3, 10}, {2, 12}, {0, 17}, {0, 3}, {1, 1}, {0, 1}};
  for (size_t i = 0; i < std::size(scores); ++i) {
    // Posted to "main_game_free", the hurling board, to match the "H" game loaded below;
    // football's name carries a suffix.
    const game::online::ScorePost post{"Seed" + std::to_string(i),
                                       3 * scores[i][0] + scores[i][1],
                                       "Kerry",
                                       "main_game_free",
                                       scores[i][0],
                                       scores[i][1]};
    ASSERT_EQ(http.Post(game::online::PostPath(post, LiveServer::kSecret)).status, 200);
  }
  signals::LeaderboardPos(5).Set(99);
  signals::LeaderboardPos(10).Set(99);
  ASSERT_TRUE(g.LoadMainGame("H"));
  ASSERT_TRUE(g.SettleReports());
  EXPECT_EQ(signals::LeaderboardPos(1).Get(), 19);
  EXPECT_EQ(signals::LeaderboardPos(5).Get(), 3);  // 19, 18, 17, 4, 3, 1
  // Six scores have no tenth place, so the 99 set beforehand must be replaced by 0 and not left
  // standing.
  EXPECT_EQ(signals::LeaderboardPos(10).Get(), 0);
  EXPECT_FALSE(signals::kCannotConnectToLeaderboard.Get());
  EXPECT_EQ(signals::kCurrentGameMode.Get(), "MainGame");
}

TEST_F(LeaderboardE2e, MainMenuShowsTodaysTotalsGroupedAndSaysWhenTheyCannotBeRead) {
  ::HttpClient http(server.Base());
  // 101 posts of 10 games make 1,010, just enough for the thousands separator to appear in the
  // label.
  for (int i = 0; i < 101; ++i)
    ASSERT_EQ(
        http.Post("/master/increment_running_stats.php?games_played=10&shots_taken=0&points_scored=0").status,
        200);
  ASSERT_TRUE(g.harness().Load(std::string(game::names::kMainMenuScene)));
  const std::string expected =
      "Live Stats Today (All Players)\nGames Played: 1,010  Shots Taken: 0  \nPoints Scored: 0";
  // Reads the label anew on each call, so it can be polled while the totals are loading.
  auto label = [&] { return g.harness().LabelText("TextLiveStats"); };
  EXPECT_TRUE(StepUntil(g.harness(), [&] { return label() == expected; })) << label();

  // A reply that is not three numbers (here the server's metrics page) is not left as "Loading".
  ft::Settings::Set(game::kServerSetting, server.Base() + "/metrics?");
  // The '?' at the end of the address turns the path the game appends into a query, so the metrics
  // page is what answers. Loading the menu again makes it ask once more.
  ASSERT_TRUE(g.harness().Load(std::string(game::names::kMainMenuScene)));
  EXPECT_TRUE(StepUntil(g.harness(), [&] {
    return label() == game::script_manage_running_data::kNotAvailable;
  })) << label();
}

}  // namespace
}  // namespace e2e
