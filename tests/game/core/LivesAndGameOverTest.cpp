// Score, lives, the extra-life offer with its freeze, and the end of a game.
#include <gtest/gtest.h>

#include "ManagerFixture.h"

namespace game::test {
namespace {

struct LossCase {
  const char* name;
  const char* mode;
  bool scored;  // the ball scored before the report(s)
  int reports;  // lost-ball reports for the same ball
  int lives;    // lives after the reports
};

class LostBallTest : public ManagerTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostBallTest, LivesAfterTheReportsOfOneBall) {
  const LossCase& c = GetParam();
  StartGame(c.mode);
  const int before = lives;
  if (c.scored) gm->AddScore(values::kScoreGoal);
  for (int i = 0; i < c.reports; ++i) ReportLostBall();
  h.Frames(2);
  EXPECT_EQ(lives, c.lives);
  if (c.lives != before) {
    EXPECT_EQ(PrefInt(keys::kLivesRemaining), c.lives);
  }
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LostBallTest,
                         ::testing::Values(LossCase{"OneReport", "main_game", false, 1, 2},
                                           LossCase{"TwoReportsCostOneLife", "main_game", false, 2, 2},
                                           LossCase{"ScoredBallCostsNothing", "main_game", true, 2, 3},
                                           LossCase{"TimedGame", "timed_game", false, 1, 99},
                                           LossCase{"TrainingOneReport", "training", false, 1, 99},
                                           LossCase{"TrainingGetsItsLivesBack", "training", false, 3, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, AddScoreCountsEachKindOfScore) {
  StartGame(modes::kMainGame);
  struct Step {
    const char* report;
    int score;  // after it
  };
  const Step steps[] = {{"GOAL", 3}, {"POINT", 4}, {"POINTx2", 6}, {"goal", 6}, {"", 6}};
  for (const Step& s : steps) {
    GameManagerStatics::hasScored = false;
    ft::Prefs::SetString(keys::kDisplayedScoreCanBeUpdated, flags::kNo);
    gm->AddScore(s.report);
    EXPECT_EQ(GameManagerStatics::score, s.score) << s.report;
    EXPECT_TRUE(GameManagerStatics::hasScored) << s.report;
    EXPECT_EQ(Pref(keys::kDisplayedScoreCanBeUpdated), "YES") << s.report;
  }
}

TEST_F(ManagerTest, LastLifeOpensTheOfferAndFreezesTheGameUntilAccepted) {
  StartGame(modes::kMainGame);
  lives = 1;
  ReportLostBall();
  // Offer pending: the pause button goes, the answer is awaited, the buttons are not usable yet.
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 0);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "WAITING");
  EXPECT_TRUE(gm->bool_no_lives_are_left);
  EXPECT_FALSE(Active(names::kPause));
  EXPECT_FALSE(Active(names::kPanelAds));
  h.Seconds(1.05);
  EXPECT_TRUE(Active(names::kPanelAds));
  EXPECT_FALSE(h.PressButton(names::kAccept));
  EXPECT_FALSE(h.PressButton(names::kDecline));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  h.Seconds(1.0);
  // Offer open: time stands still, however long the player takes.
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  EXPECT_EQ(Pref(keys::kGameIsPaused), "YES");
  const float frozenAt = ft::Time::time();
  h.Seconds(10.0);
  EXPECT_EQ(ft::Time::time(), frozenAt);
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Active(names::kPanelAds));
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "WAITING");

  ASSERT_TRUE(h.PressButton(names::kAccept));
  h.Seconds(0.5);
  EXPECT_EQ(lives, 1);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 1);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "Already Used");
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_EQ(Pref(keys::kGameIsPaused), "NO");
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_TRUE(Active(names::kPause));
  EXPECT_FALSE(Active(names::kPanelGameOver));

  // The extra life is offered once: the next lost life ends the game 1 s later, without an offer.
  GameManagerStatics::hasAlreadyLostLife = false;  // a new ball
  GameManagerStatics::score = 4;
  ReportLostBall();
  EXPECT_EQ(lives, 0);
  EXPECT_FALSE(Active(names::kPause));
  h.Seconds(0.5);
  ReportLostBall();  // a second report for the same ball, while the first waits
  h.Seconds(0.4);
  EXPECT_FALSE(Active(names::kPanelGameOver));
  h.Seconds(0.2);
  EXPECT_TRUE(Active(names::kPanelGameOver));
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "Already Used");
  EXPECT_EQ(Pref(keys::kCheckLeaderboardEnable), "YES");
  EXPECT_EQ(PrefInt(keys::kCurrentScore), 4);
  EXPECT_EQ(lives, 0);

  // The second report ends nothing again: the panel and the records are done once per game.
  ft::Prefs::SetString(keys::kCheckLeaderboardEnable, flags::kNo);
  ft::Prefs::SetInt(keys::kCurrentScore, -1);
  h.Seconds(2.0);
  EXPECT_EQ(Pref(keys::kCheckLeaderboardEnable), "NO");
  EXPECT_EQ(PrefInt(keys::kCurrentScore), -1);
}

// A wide through the bonus mark loses the life at the line a few frames before the mark's extra life
// comes; taken before the life or just after it, the won life keeps the game going, and the offer
// stays for when the lives next run out.
TEST_F(ManagerTest, ExtraLifeWonByTheLostBallKeepsTheLastLifeGame) {
  for (bool beforeTheLoss : {true, false}) {
    SCOPED_TRACE(beforeTheLoss ? "life pending at the loss" : "life a few frames after the loss");
    StartGame(modes::kMainGame);
    lives = 1;
    if (beforeTheLoss) ft::Prefs::SetString(keys::kLifeCanBeAdded, flags::kYes);
    ReportLostBall();
    if (!beforeTheLoss) {
      h.Frames(3);
      ft::Prefs::SetString(keys::kLifeCanBeAdded, flags::kYes);
    }
    h.Seconds(3.0);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(PrefInt(keys::kLivesRemaining), 1);
    EXPECT_FALSE(Active(names::kPanelAds));
    EXPECT_FALSE(Active(names::kPanelGameOver));
    EXPECT_TRUE(Active(names::kPause));
    EXPECT_EQ(ft::Time::timeScale(), 1.0f);

    GameManagerStatics::hasAlreadyLostLife = false;  // the next ball is lost: now the offer opens
    ReportLostBall();
    h.Seconds(2.1);
    EXPECT_TRUE(Active(names::kPanelAds));
    EXPECT_EQ(Pref(keys::kExtraLifeRequested), "WAITING");
    ASSERT_TRUE(h.PressButton(names::kAccept));
    h.Seconds(0.5);
  }
}

TEST_F(ManagerTest, SuddenDeathFirstLostBallOpensTheOffer) {
  StartGame(modes::kSuddenDeath);
  EXPECT_EQ(lives, 1);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 0);
  ReportLostBall();
  h.Seconds(2.1);
  EXPECT_TRUE(Active(names::kPanelAds));
  EXPECT_TRUE(Interactable(names::kAccept));
  EXPECT_TRUE(Interactable(names::kDecline));
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
}

TEST_F(ManagerTest, DeclinedOfferEndsTheGameAndSavesTheRecordsOnce) {
  StartGame(modes::kMainGame);
  ft::Prefs::SetInt("High Score Main Game", 4);
  ft::Prefs::SetFloat("Total Time", 100.0f);
  gm->initialTotalTime = 100.0f;  // as read at set-up
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 1);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 4);
  GameManagerStatics::score = 7;
  h.Seconds(3.0);
  LoseLastLifeAndOpenOffer();
  ASSERT_TRUE(h.PressButton(names::kDecline));
  h.Seconds(0.3);

  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_EQ(Pref(keys::kGameIsPaused), "NO");
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_FALSE(Active(names::kPause));
  EXPECT_TRUE(Active(names::kPanelGameOver));
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "NO");
  EXPECT_EQ(Pref(keys::kCheckLeaderboardEnable), "YES");
  EXPECT_EQ(Pref(keys::kShowAdBanner), "YES");
  EXPECT_EQ(PrefInt(keys::kCurrentScore), 7);
  EXPECT_EQ(PrefInt("High Score Main Game"), 7);
  EXPECT_EQ(PrefInt("High Score Goals Main Game"), 1);
  EXPECT_EQ(PrefInt("High Score Points Main Game"), 4);
  EXPECT_EQ(Pref(keys::kRestartBestScore), "YES");
  // About 5.2 s of play (3 s, the 2 s before the offer opened, the answer): frozen time not counted.
  const float total = ft::Prefs::GetFloat("Total Time");
  EXPECT_NEAR(total, 105.3f, 0.2f);
  EXPECT_TRUE(gm->timeAdded);

  // Later reports for the finished game change nothing: the panel and the records are done once.
  ft::Prefs::SetString(keys::kCheckLeaderboardEnable, flags::kNo);
  ft::Prefs::SetString(keys::kRestartBestScore, flags::kNo);
  ft::Prefs::SetInt(keys::kCurrentScore, -1);
  GameManagerStatics::hasAlreadyLostLife = false;
  for (int i = 0; i < 2; ++i) ReportLostBall();
  h.Seconds(3.0);
  EXPECT_EQ(Pref(keys::kCheckLeaderboardEnable), "NO");
  EXPECT_EQ(PrefInt(keys::kCurrentScore), -1);
  EXPECT_EQ(ft::Prefs::GetFloat("Total Time"), total);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "NO");
  EXPECT_FALSE(Active(names::kPanelAds));
}

class GameOverButtonsTest : public ManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameOverButtonsTest, SecondButtonNeedsAScore) {
  const int score = GetParam();
  StartGame(modes::kSuddenDeath);
  GameManagerStatics::score = score;
  LoseLastLifeAndOpenOffer();
  ASSERT_TRUE(h.PressButton(names::kDecline));
  ASSERT_TRUE(h.RunUntil([&] { return Active(names::kPanelGameOver); }, 0.3));
  // The panel's buttons stay unusable for its first second.
  h.Seconds(0.95);
  for (const char* b : names::kGameOverButtons) EXPECT_FALSE(Interactable(b)) << b;
  h.Seconds(0.1);
  EXPECT_TRUE(Interactable(names::kGameOverButtons[0]));
  EXPECT_EQ(Interactable(names::kGameOverButtons[1]), score != 0);
  EXPECT_TRUE(Interactable(names::kGameOverButtons[2]));
  h.Seconds(5.0);
  EXPECT_EQ(Interactable(names::kGameOverButtons[1]), score != 0);
  EXPECT_EQ(h.PressButton(names::kGameOverButtons[1]), score != 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOverButtonsTest, ::testing::Values(0, 1, 3));

TEST_F(ManagerTest, WithoutAnOfferTheGameEndsAtOnceAsDeclined) {
  StartGame(modes::kMainGame);
  gm->boolExtraLifeStillAvailable = false;
  GameManagerStatics::score = 2;
  lives = 1;
  ReportLostBall();
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "NO");
  EXPECT_TRUE(Active(names::kPanelGameOver));
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_FALSE(Active(names::kPause));
  EXPECT_EQ(PrefInt(keys::kCurrentScore), 2);
  h.Seconds(3.0);
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active(names::kPanelAds));
}

TEST_F(ManagerTest, RestartInPlaceMakesTheOfferAvailableAgain) {
  StartGame(modes::kMainGame);
  LoseLastLifeAndOpenOffer();
  ASSERT_TRUE(h.PressButton(names::kDecline));
  h.Seconds(1.5);
  ASSERT_TRUE(Active(names::kPanelGameOver));

  ft::Prefs::SetString(keys::kRestartGameManager, flags::kYes);
  h.Frames(1);
  EXPECT_FALSE(Active(names::kPanelGameOver));
  EXPECT_FALSE(gm->bool_no_lives_are_left);
  EXPECT_EQ(lives, 3);
  LoseLastLifeAndOpenOffer();
  EXPECT_TRUE(Active(names::kPanelAds));
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
}

TEST_F(ManagerTest, RestartDuringTheOfferEndsTheOldGamesRoutine) {
  StartGame(modes::kMainGame);
  LoseLastLifeAndOpenOffer();
  ASSERT_EQ(ft::Time::timeScale(), 0.0f);
  // A restart written while the offer is open (the new game resets the time scale and the offer).
  ft::Prefs::SetString(keys::kRestartGameManager, flags::kYes);
  h.Frames(1);
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active(names::kPanelAds));
  h.Seconds(3.0);
  // The old game's routine neither ends the new game nor reopens anything.
  EXPECT_FALSE(Active(names::kPanelGameOver));
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_TRUE(Active(names::kPause));
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "");
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(PrefInt(keys::kCurrentScore), 0);
  EXPECT_FALSE(ft::Prefs::HasKey("Total Time"));
}

TEST_F(ManagerTest, OwnCountdownEndsTheGameOnceItFallsBelowZero) {
  StartGame(modes::kMainGame);
  gm->gameTime = 1.0f;
  script_Player::shotNumber = 6;
  gm->InvokeRepeating("CountDown", 1.0f, 1.0f);
  h.Seconds(1.1);
  EXPECT_FLOAT_EQ(gm->gameTime, 0.0f);
  EXPECT_FALSE(GameManagerStatics::destroySliotarAtEndOfTime);
  EXPECT_EQ(lives, 3);
  h.Seconds(1.0);
  EXPECT_FLOAT_EQ(gm->gameTime, -1.0f);
  EXPECT_TRUE(GameManagerStatics::destroySliotarAtEndOfTime);
  EXPECT_EQ(lives, 0);
  EXPECT_FALSE(gm->IsInvoking("CountDown"));
  EXPECT_EQ(script_Player::shotNumber, 1);
  EXPECT_NEAR(ft::Prefs::GetFloat("Total Time"), 2.03f, 0.05f);
  h.Seconds(2.0);
  EXPECT_FLOAT_EQ(gm->gameTime, -1.0f);
}

}  // namespace
}  // namespace game::test
