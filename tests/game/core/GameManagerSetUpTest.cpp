// Set-up of a game per mode and sport, the resets of a game start, the restart key and the bonus life.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "game/core/Records.h"

namespace game::test {
namespace {

// Starts games through ManagerTest's StartGame and checks what the manager's set-up leaves in the
// preferences, the statics and the scene's labels and panels. One parameterised suite varies mode
// and sport, another the stored player name, and the single tests cover training, leftover state,
// head-to-head, an unknown mode, the restart key and the bonus life. State that a game should
// inherit or reset is planted before StartGame. Requests to a running manager are preference
// strings, so those tests set a key, run frames and then read the result.
struct ModeCase {
  const char* mode;
  const char* longRange;
  const char* sport;
  int lives;
  // The stored count, which need not match lives: the sudden-death and timed cases expect 0 here
  // while lives is 1 and 100.
  int livesRemaining;
  bool lifeIcons, suddenDeathLabel, timedLabel;
  const char* longRangeText;
  bool offerTexts;           // the offer question and its ball picture are set
  const char* totalTimeKey;  // read into initialTotalTime
};

// WithParamInterface rather than TestWithParam, because ManagerTest is already a gtest fixture and
// a second ::testing::Test base would be ambiguous.
class ModeSetUpTest : public ManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSetUpTest, LivesLabelsAndTotalTimeFollowTheMode) {
  const ModeCase& c = GetParam();
  // Stored before the start, since the set-up reads it into initialTotalTime. The unusual 321.5
  // shows that the key of this very mode and sport was read.
  ft::Prefs::SetFloat(c.totalTimeKey, 321.5f);
  StartGame(c.mode, c.sport, c.longRange);

  EXPECT_EQ(lives, c.lives);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), c.livesRemaining);
  for (const char* icon : names::kIcons) EXPECT_EQ(Active(icon), c.lifeIcons) << icon;
  EXPECT_EQ(Active(names::kSuddenDeathLabel), c.suddenDeathLabel);
  EXPECT_EQ(Active(names::kTimedLabel), c.timedLabel);
  EXPECT_EQ(h.LabelText(names::kLongRangeLabel), c.longRangeText);
  // A label still reading "unset" was not written by the set-up. That differs from the empty
  // long-range text, which the set-up did write.
  EXPECT_EQ(h.LabelText(names::kOfferText), c.offerTexts ? "Watch video ad for one more " : "unset");
  EXPECT_EQ(h.LabelText(names::kOfferQuestionMark), c.offerTexts ? "?" : "unset");
  EXPECT_EQ(gm->objSliotarImage->activeSelf(), c.offerTexts);
  EXPECT_FLOAT_EQ(gm->initialTotalTime, 321.5f);
  // Outside training the training objects stay as the scene made them.
  EXPECT_TRUE(Active(names::kTrainingHidden));
  EXPECT_FALSE(Active(names::kTrainingShown));
  EXPECT_TRUE(Active(names::kTopToday));
  // Only "H" means hurling. The case with an empty sport expects the football goalkeeper, striker
  // and total-time key.
  const bool hurling = std::string(c.sport) == "H";
  EXPECT_EQ(Active(names::kGoalkeepers[0]), hurling);
  EXPECT_EQ(Active(names::kGoalkeepers[1]), !hurling);
  EXPECT_EQ(Active(names::kStrikers[0]), hurling);
  EXPECT_EQ(Active(names::kStrikers[1]), !hurling);
  EXPECT_TRUE(MusicPlaying());
}

// The time keys are built as "Total Time", then the mode's suffix if it has one, then " Football"
// for that sport, as in "Total Time Sudden Death Football".
INSTANTIATE_TEST_SUITE_P(Modes, ModeSetUpTest,
                         ::testing::Values(ModeCase{"main_game", "no", "H", 3, 3, true, false, false, "",
                                                    true, "Total Time"},
                                           ModeCase{"main_game", "yes", "H", 3, 3, true, false, false,
                                                    "LONG RANGE", true, "Total Time Long Range"},
                                           // Only "yes" exactly selects the long-range game.
                                           ModeCase{"main_game", "YES", "F", 3, 3, true, false, false, "",
                                                    true, "Total Time Football"},
                                           ModeCase{"sudden_death", "no", "F", 1, 0, false, true, false, "",
                                                    true, "Total Time Sudden Death Football"},
                                           ModeCase{"timed_game", "no", "H", 100, 0, false, false, true, "",
                                                    false, "Total Time Timed Game"},
                                           ModeCase{"timed_game", "no", "", 100, 0, false, false, true, "",
                                                    false, "Total Time Timed Game Football"}));

TEST_F(ManagerTest, TrainingShowsItsOwnSceneAndNeverRunsOutOfLives) {
  // Planted so that the 0 expected in initialTotalTime below shows that training ignores a stored
  // total, not merely that none was there.
  ft::Prefs::SetFloat("Total Time", 50.0f);
  StartGame(modes::kTraining);
  EXPECT_EQ(lives, 100);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 100);
  EXPECT_EQ(ft::RenderSettings::skybox, EveningSky());
  EXPECT_FALSE(Active(names::kTrainingHidden));
  EXPECT_TRUE(Active(names::kTrainingShown));
  EXPECT_FALSE(Active(names::kTopToday));
  for (const char* icon : names::kIcons) EXPECT_FALSE(Active(icon));
  EXPECT_FALSE(Active(names::kSuddenDeathLabel));
  EXPECT_FALSE(Active(names::kTimedLabel));
  EXPECT_EQ(h.LabelText(names::kLongRangeLabel), "unset");
  EXPECT_FLOAT_EQ(gm->initialTotalTime, 0.0f);  // training reads no total
  EXPECT_FALSE(MusicPlaying());

  // A wide and a miss for two balls: lives are set back to 100 before each deduction.
  for (int ball = 0; ball < 2; ++ball) {
    // Cleared by hand so that the second loss is not taken for a repeat of the first.
    GameManagerStatics::hasAlreadyLostLife = false;  // a new ball
    ReportLostBall();
    h.Frames(1);
    // The second pass is the telling one: 100 - 1 gives 99 both times, whereas without the
    // set-back it would read 98.
    EXPECT_EQ(lives, 99);
  }
  // Waits well past the moment an extra-life offer would open, to show that training makes none.
  h.Seconds(3.0);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "");
  EXPECT_FALSE(Active(names::kPanelAds));
}

TEST_F(ManagerTest, GameStartResetsTheGameAndItsKeys) {
  // The values planted from here on differ from those a new game must have, so a reset that is
  // skipped shows up in the checks below.
  script_Player::shotNumber = 9;
  GameManagerStatics::score = 12;
  GameManagerStatics::hasScored = true;
  GameManagerStatics::hasAlreadyLostLife = true;
  GameManagerStatics::destroySliotarAtEndOfTime = true;
  ft::Prefs::SetString(keys::kExtraLifeRequested, values::kExtraLifeAlreadyUsed);
  ft::Prefs::SetString(keys::kAllowToPostScore, flags::kTrue);
  ft::Prefs::SetString(keys::kShowAdBanner, flags::kYes);
  ft::Prefs::SetString(keys::kGameIsPaused, flags::kYes);
  ft::Prefs::SetString(keys::kSkippableAdIsBeingLoaded, flags::kYes);
  // A scale of 0 stops game time, as a paused game leaves it. The start has to restore 1, or the
  // new game would stand still.
  ft::Time::SetTimeScale(0.0f);
  StartGame(modes::kSuddenDeath);
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);

  EXPECT_EQ(GameManagerStatics::score, 0);
  EXPECT_FALSE(GameManagerStatics::hasScored);
  EXPECT_FALSE(GameManagerStatics::hasAlreadyLostLife);
  EXPECT_FALSE(GameManagerStatics::destroySliotarAtEndOfTime);
  EXPECT_TRUE(GameManagerStatics::allowToRaise);
  EXPECT_EQ(script_Player::shotNumber, 1);
  EXPECT_EQ(GameManagerStatics::gameMode, "sudden_death");
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "");
  // These booleans are stored as text in two spellings, True and False for the posting keys and
  // YES and NO for the others, so the exact string matters.
  EXPECT_EQ(Pref(keys::kAllowToPostScore), "False");
  EXPECT_EQ(Pref(keys::kShowAdBanner), "NO");
  EXPECT_EQ(Pref(keys::kGameIsPaused), "NO");
  EXPECT_EQ(Pref(keys::kSkippableAdIsBeingLoaded), "NO");
  EXPECT_EQ(Pref(keys::kPostToLeaderboardOnlyOnce), "True");
  EXPECT_FALSE(Active(names::kPanelAds));
  EXPECT_FALSE(Active(names::kPanelGameOver));
  EXPECT_TRUE(Active(names::kPause));
}

struct NameCase {
  const char* name;
  bool stored;        // the key exists before the game starts
  const char* value;  // its value
  const char* playerName;
  const char* storedAfter;  // nullptr: still absent
  bool logged;
};

// Takes its parameters through WithParamInterface for the same reason as ModeSetUpTest.
class PlayerNameTest : public ManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlayerNameTest, EmptyStoredNameBecomesTheDefault) {
  const NameCase& c = GetParam();
  if (c.stored) ft::Prefs::SetString(keys::kUserName1, c.value);
  StartGame(modes::kMainGame);
  // In the Empty case the manager keeps "" for this game although the stored name becomes
  // "Player1"; the default is seen only when the key is read again.
  EXPECT_EQ(gm->playerName, c.playerName);
  if (c.storedAfter) {
    EXPECT_EQ(Pref(keys::kUserName1), c.storedAfter);
  } else {
    EXPECT_FALSE(ft::Prefs::HasKey(keys::kUserName1));
  }
  // Counted rather than merely searched for, so that a message logged twice fails as well.
  int logged = 0;
  for (const std::string& line : ft::Debug::Lines())
    logged += line.find("The username has been set to default Player1 in the game manager script") !=
              std::string::npos;
  EXPECT_EQ(logged, c.logged ? 1 : 0);
}

// An absent name reads as the default and is left for the main menu to write.
INSTANTIATE_TEST_SUITE_P(Names, PlayerNameTest,
                         ::testing::Values(NameCase{"Absent", false, "", "Player1", nullptr, false},
                                           NameCase{"Empty", true, "", "", "Player1", true},
                                           NameCase{"Kept", true, "Aoife", "Aoife", "Aoife", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, HeadToHeadHasNoPauseButton) {
  // Set before the start, because the pause button is hidden as part of the set-up.
  ft::Prefs::SetString(keys::kThisIsMultiplayer, flags::kYes);
  StartGame(modes::kTimedGame);
  EXPECT_FALSE(Active(names::kPause));
  EXPECT_EQ(lives, 100);
}

TEST_F(ManagerTest, UnknownModeSetsUpNothing) {
  // No mode starts with 7 lives, so finding 7 afterwards shows that the set-up left the count
  // alone instead of falling back to a default.
  lives = 7;
  StartGame("world_cup");
  EXPECT_EQ(lives, 7);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 0);
  EXPECT_EQ(h.LabelText(names::kLongRangeLabel), "unset");
  EXPECT_EQ(h.LabelText(names::kOfferText), "unset");
  EXPECT_TRUE(Active(names::kSuddenDeathLabel));  // untouched
  // The mode is recorded as given even though it matches none of the known ones.
  EXPECT_EQ(GameManagerStatics::gameMode, "world_cup");
}

TEST_F(ManagerTest, RestartKeyRunsTheSetUpOnceAndCountsAnotherGame) {
  StartGame(modes::kMainGame);
  EXPECT_EQ(PrefInt("Games Played"), 1);
  // Score, lives and the used offer are moved away from their starting values, so the checks after
  // the restart prove that the set-up ran again.
  GameManagerStatics::score = 5;
  lives = 1;
  ft::Prefs::SetString(keys::kExtraLifeRequested, values::kExtraLifeAlreadyUsed);
  ft::Prefs::SetString(keys::kRestartGameManager, flags::kYes);
  // "life can be added" waits for the frame after the restart.
  ft::Prefs::SetString(keys::kLifeCanBeAdded, flags::kYes);
  // This frame handles only the restart: lives is back at 3 and the bonus request is still YES.
  // The next frame takes the bonus, giving 3 + 1 = 4.
  h.Frames(1);
  EXPECT_EQ(Pref(keys::kRestartGameManager), "NO");
  EXPECT_EQ(PrefInt("Games Played"), 2);
  EXPECT_EQ(GameManagerStatics::score, 0);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "");
  EXPECT_EQ(Pref(keys::kLifeCanBeAdded), "YES");
  h.Frames(1);
  EXPECT_EQ(Pref(keys::kLifeCanBeAdded), "NO");
  EXPECT_EQ(lives, 4);
  // Further frames change nothing, because each request was set back to NO when it was handled.
  h.Frames(5);
  EXPECT_EQ(PrefInt("Games Played"), 2);
  EXPECT_EQ(lives, 4);
}

TEST_F(ManagerTest, ExtraLifeBonusAddsOneLifeOnce) {
  StartGame(modes::kMainGame);
  ft::Prefs::SetString(keys::kLifeCanBeAdded, flags::kYes);
  // One frame would be enough to add the life. Three show that the request is used up: a key left
  // at YES would give 3 + 3 = 6 lives instead of 4.
  h.Frames(3);
  EXPECT_EQ(lives, 4);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 4);
  EXPECT_EQ(Pref(keys::kLifeCanBeAdded), "NO");
}

}  // namespace
}  // namespace game::test
