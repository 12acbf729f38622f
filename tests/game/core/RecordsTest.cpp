// The records per mode and sport: which key each update writes, ties, training, total time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ManagerFixture.h"
#include "game/core/GameSignals.h"
#include "game/core/Records.h"
#include "game/shot/script_sliotar.h"

namespace game::test {
namespace {

// Every record key, spelled out: 7 families x 4 modes x 2 sports and the 4 shot counters both sports share.
const std::vector<std::string>& AllRecordKeys() {
  // Built on the first call and kept for the whole run, so callers can hold the returned
  // reference. The 28 names below are doubled for football to 56, and the 4 shot counters bring
  // the list to 60.
  static const std::vector<std::string> keys = [] {
    // Written as literals instead of being built with RecordKey, so that the comparison with the
    // built keys can catch a changed spelling. The main game has no suffix in the first four
    // families but is named in the three high-score ones.
    const char* const hurling[] = {"Games Played",
                                   "Games Played Long Range",
                                   "Games Played Sudden Death",
                                   "Games Played Timed Game",
                                   "Points Total",
                                   "Points Total Long Range",
                                   "Points Total Sudden Death",
                                   "Points Total Timed Game",
                                   "Wides Total",
                                   "Wides Total Long Range",
                                   "Wides Total Sudden Death",
                                   "Wides Total Timed Game",
                                   "Total Time",
                                   "Total Time Long Range",
                                   "Total Time Sudden Death",
                                   "Total Time Timed Game",
                                   "High Score Main Game",
                                   "High Score Long Range",
                                   "High Score Sudden Death",
                                   "High Score Timed Game",
                                   "High Score Goals Main Game",
                                   "High Score Goals Long Range",
                                   "High Score Goals Sudden Death",
                                   "High Score Goals Timed Game",
                                   "High Score Points Main Game",
                                   "High Score Points Long Range",
                                   "High Score Points Sudden Death",
                                   "High Score Points Timed Game"};
    std::vector<std::string> all;
    for (const char* k : hurling) {
      all.emplace_back(k);
      // The sport goes last, after the mode, as in "Games Played Long Range Football".
      all.push_back(std::string(k) + " Football");
    }
    // Shot counters get no football twin, which is why they stay out of the loop above.
    for (const char* k :
         {"Shots Taken", "Shots Taken Long Range", "Shots Taken Sudden Death", "Shots Taken Timed Game"})
      all.emplace_back(k);
    return all;
  }();
  return keys;
}

// A match at position 0 means the key starts with "Total Time", which covers its four modes and
// their football twins. These are stored as floats, the other records as ints.
bool IsFloatKey(const std::string& key) {
  return key.rfind("Total Time", 0) == 0;
}

// The stored record keys and their values (absent keys are left out).
std::map<std::string, float> StoredRecords() {
  std::map<std::string, float> out;
  // HasKey separates a record that was written as 0 from one never written, which a plain read
  // could not show. Ints are cast so that one map can hold both kinds; the small counts used here
  // convert exactly.
  for (const std::string& k : AllRecordKeys())
    if (ft::Prefs::HasKey(k))
      out[k] = IsFloatKey(k) ? ft::Prefs::GetFloat(k) : static_cast<float>(ft::Prefs::GetInt(k));
  return out;
}

// Compares the keys RecordKey builds with the hand-written list, in both directions: a missing key
// and an extra key each make the vectors differ.
TEST(RecordKeys, SixtyDistinctKeysWithTheFourSharedShotCounters) {
  std::vector<std::string> built;
  for (RecordFamily f : kAllRecordFamilies)
    for (RecordMode m : kAllRecordModes)
      for (bool hurling : {true, false}) {
        const std::string k = RecordKey(f, m, hurling);
        // A shot key comes up once per sport, so repeats are skipped. The 64 combinations (8
        // families x 4 modes x 2 sports) lose 4 that way and leave 60.
        if (std::find(built.begin(), built.end(), k) == built.end()) built.push_back(k);
      }
  std::vector<std::string> expected = AllRecordKeys();
  // Vector equality depends on order, and the loops build the keys in another order than the list
  // has them.
  std::sort(built.begin(), built.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(built, expected);
  EXPECT_EQ(expected.size(), 60u);
  // Every record reaches the disk.
  for (const std::string& k : expected) EXPECT_EQ(signals::KeepingOf(k), signals::Keeping::Persistent) << k;
}

// One mode and sport with the eight keys its game should write. The key order matters, because the
// test picks each expected value by index.
struct GameCase {
  const char* mode;
  const char* longRange;
  const char* sport;
  // The keys one whole game writes, in the order games, points, wides, shots, time, best, goals, points.
  std::array<const char*, 8> keys;
};

class RecordsPerGameTest : public ManagerTest, public ::testing::WithParamInterface<GameCase> {};

// A whole game: start, two raised balls, a goal and a double point, a wide, a miss, game over.
TEST_P(RecordsPerGameTest, AGameWritesOnlyItsModeAndSportKeys) {
  const GameCase& c = GetParam();
  // StartGame takes the sport before the long-range flag, while GameCase lists them the other way
  // round. Both are strings, so a swap would still compile.
  StartGame(c.mode, c.sport, c.longRange);
  script_sliotar::AddShot();
  script_sliotar::AddShot();
  // AddScore raises the score of the running game, and AddPoints raises the stored points total;
  // the test has to call both for each score. Here both reach 3 + 2 = 5, one ending up as the best
  // score and the other as the points record.
  gm->AddScore(values::kScoreGoal);
  Records::AddPoints(3);
  gm->AddScore(values::kScorePointx2);
  Records::AddPoints(2);
  // The wide and the miss each count as a wide, so this record ends at 2.
  Records::AddWide();
  Records::AddWide();
  // The running goals and points are set by hand, and the end of the game copies them into the
  // goals and points of the best score. They agree with the score: 1 goal x 3 + 2 points = 5.
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 1);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 2);
  h.Seconds(2.0);
  // Called directly to end the game without losing lives or going through the offer. It saves the
  // total time, the best score and the current score.
  gm->WaitBeforeLoseMenu();

  // Index 4, the total time, is left out because it depends on frame steps and needs a tolerance.
  // The other seven values are exact.
  const std::map<std::string, float> expected = {{c.keys[0], 1.0f}, {c.keys[1], 5.0f}, {c.keys[2], 2.0f},
                                                 {c.keys[3], 2.0f}, {c.keys[5], 5.0f}, {c.keys[6], 1.0f},
                                                 {c.keys[7], 2.0f}};
  std::map<std::string, float> stored = StoredRecords();
  // Must stop the test if the key is absent, since the indexing on the next line would otherwise
  // insert it with the value 0.
  ASSERT_EQ(stored.count(c.keys[4]), 1u) << c.keys[4];
  EXPECT_NEAR(stored[c.keys[4]], 2.0f, 0.05f);
  // With the time checked and removed, the whole maps can be compared. Any key written for another
  // mode or sport would be an extra entry and fail the test.
  stored.erase(c.keys[4]);
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(PrefInt(keys::kCurrentScore), 5);
}

// Eight cases cover four record modes in both sports, long range being the main game with "yes".
// The shots key is the same in both cases of a mode.
INSTANTIATE_TEST_SUITE_P(
    ModesAndSports, RecordsPerGameTest,
    ::testing::Values(
        GameCase{"main_game",
                 "no",
                 "H",
                 {"Games Played", "Points Total", "Wides Total", "Shots Taken", "Total Time",
                  "High Score Main Game", "High Score Goals Main Game", "High Score Points Main Game"}},
        GameCase{"main_game",
                 "no",
                 "F",
                 {"Games Played Football", "Points Total Football", "Wides Total Football", "Shots Taken",
                  "Total Time Football", "High Score Main Game Football",
                  "High Score Goals Main Game Football", "High Score Points Main Game Football"}},
        GameCase{"main_game",
                 "yes",
                 "H",
                 {"Games Played Long Range", "Points Total Long Range", "Wides Total Long Range",
                  "Shots Taken Long Range", "Total Time Long Range", "High Score Long Range",
                  "High Score Goals Long Range", "High Score Points Long Range"}},
        GameCase{"main_game",
                 "yes",
                 "F",
                 {"Games Played Long Range Football", "Points Total Long Range Football",
                  "Wides Total Long Range Football", "Shots Taken Long Range",
                  "Total Time Long Range Football", "High Score Long Range Football",
                  "High Score Goals Long Range Football", "High Score Points Long Range Football"}},
        GameCase{"sudden_death",
                 "no",
                 "H",
                 {"Games Played Sudden Death", "Points Total Sudden Death", "Wides Total Sudden Death",
                  "Shots Taken Sudden Death", "Total Time Sudden Death", "High Score Sudden Death",
                  "High Score Goals Sudden Death", "High Score Points Sudden Death"}},
        GameCase{"sudden_death",
                 "no",
                 "F",
                 {"Games Played Sudden Death Football", "Points Total Sudden Death Football",
                  "Wides Total Sudden Death Football", "Shots Taken Sudden Death",
                  "Total Time Sudden Death Football", "High Score Sudden Death Football",
                  "High Score Goals Sudden Death Football", "High Score Points Sudden Death Football"}},
        GameCase{"timed_game",
                 "no",
                 "H",
                 {"Games Played Timed Game", "Points Total Timed Game", "Wides Total Timed Game",
                  "Shots Taken Timed Game", "Total Time Timed Game", "High Score Timed Game",
                  "High Score Goals Timed Game", "High Score Points Timed Game"}},
        // Any sport code but "H" is football; "yes" outside the main game changes nothing.
        GameCase{"timed_game",
                 "yes",
                 "",
                 {"Games Played Timed Game Football", "Points Total Timed Game Football",
                  "Wides Total Timed Game Football", "Shots Taken Timed Game",
                  "Total Time Timed Game Football", "High Score Timed Game Football",
                  "High Score Goals Timed Game Football", "High Score Points Timed Game Football"}}));

// Makes the same kinds of report as a real game, then calls both end-of-game saves directly, so
// the check does not depend on training ever reaching its own end.
TEST_F(ManagerTest, TrainingWritesNoRecord) {
  StartGame(modes::kTraining);
  script_sliotar::AddShot();
  gm->AddScore(values::kScoreGoal);
  Records::AddPoints(3);
  Records::AddWide();
  ReportLostBall();
  h.Seconds(2.0);
  gm->WaitBeforeLoseMenu();
  gm->SaveTotalTime();
  EXPECT_TRUE(StoredRecords().empty());
  // The flag stays false because no time was added, even though SaveTotalTime was called.
  EXPECT_FALSE(gm->timeAdded);
}

TEST_F(ManagerTest, ShotsOfBothSportsShareOneCounter) {
  StartGame(modes::kSuddenDeath, modes::kHurling);
  script_sliotar::AddShot();
  // Changing the sport between the two shots shows that the key does not follow it: one counter
  // reaches 2 instead of two counters holding 1 each.
  ft::Prefs::SetString(keys::kHurlingOrFootball, modes::kFootball);
  script_sliotar::AddShot();
  EXPECT_EQ(PrefInt("Shots Taken Sudden Death"), 2);
}

// A stored best, the score of the finished game, and whether the second should take the place of
// the first.
struct TieCase {
  int stored;
  int score;
  bool replaced;
};

class HighScoreTest : public ManagerTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(HighScoreTest, OnlyAStrictlyHigherScoreReplacesTheBest) {
  const TieCase& c = GetParam();
  StartGame(modes::kMainGame);
  ft::Prefs::SetInt("High Score Main Game", c.stored);
  // 9 differs from the running values 2 and 1 set below, so each check can tell a kept record from
  // a replaced one.
  ft::Prefs::SetInt("High Score Goals Main Game", 9);
  ft::Prefs::SetInt("High Score Points Main Game", 9);
  // Starting from "NO" means that a "YES" at the end must come from SaveHighScore, which asks the
  // best-score display to restart after a new record.
  ft::Prefs::SetString(keys::kRestartBestScore, flags::kNo);
  ft::Prefs::SetInt(keys::kRunningScoreGoal, 2);
  ft::Prefs::SetInt(keys::kRunningScorePoints, 1);
  GameManagerStatics::score = c.score;
  gm->SaveHighScore();
  // The best score and its goals and points change together or not at all. With 7 stored, a score
  // of 8 gives 8, 2 and 1, while 7 or 6 leaves 7, 9 and 9.
  EXPECT_EQ(PrefInt("High Score Main Game"), c.replaced ? c.score : c.stored);
  EXPECT_EQ(PrefInt("High Score Goals Main Game"), c.replaced ? 2 : 9);
  EXPECT_EQ(PrefInt("High Score Points Main Game"), c.replaced ? 1 : 9);
  EXPECT_EQ(Pref(keys::kRestartBestScore), c.replaced ? "YES" : "NO");
}

// Ties are tried at 7 and at 0: a scoreless game does not replace a best of 0, but a single point
// does.
INSTANTIATE_TEST_SUITE_P(Scores, HighScoreTest,
                         ::testing::Values(TieCase{7, 7, false}, TieCase{7, 6, false}, TieCase{7, 8, true},
                                           TieCase{0, 0, false}, TieCase{0, 1, true}));

TEST_F(ManagerTest, TotalTimeIsAddedOncePerGameFromTheGamesOwnStart) {
  // Stored before StartGame because the manager reads the earlier total at set-up and later adds
  // the game's time to it. The hurling total of 77 is there to show that a football game leaves it
  // alone.
  ft::Prefs::SetFloat("Total Time Sudden Death Football", 10.0f);
  ft::Prefs::SetFloat("Total Time Sudden Death", 77.0f);
  StartGame(modes::kSuddenDeath, modes::kFootball);
  h.Seconds(2.0);
  gm->SaveTotalTime();
  const float afterFirst = ft::Prefs::GetFloat("Total Time Sudden Death Football");
  // 10 s stored plus 2 s of play.
  EXPECT_NEAR(afterFirst, 12.0f, 0.05f);
  h.Seconds(2.0);
  // A second save in the same game must change nothing although 2 more seconds have passed. The
  // values are compared exactly, as no write is expected.
  gm->SaveTotalTime();
  EXPECT_EQ(ft::Prefs::GetFloat("Total Time Sudden Death Football"), afterFirst);

  // An in-place restart after a 4 s game-over screen: the new game counts only its own 3 s.
  h.Seconds(4.0);
  // The manager picks the flag up on its next frame, hence the single frame before the checks.
  ft::Prefs::SetString(keys::kRestartGameManager, flags::kYes);
  h.Frames(1);
  EXPECT_FALSE(gm->timeAdded);
  // The new game starts from the saved total of about 12 s, so its own time is added on top of the
  // first game's.
  EXPECT_FLOAT_EQ(gm->initialTotalTime, afterFirst);
  h.Seconds(3.0);
  gm->WaitBeforeLoseMenu();
  // About 12 + 3 = 15 s. Counting from the first game's start would add 2 + 2 + 4 + 3 = 11 s
  // instead and give about 23.
  EXPECT_NEAR(ft::Prefs::GetFloat("Total Time Sudden Death Football"), afterFirst + 3.0f, 0.05f);
  EXPECT_EQ(ft::Prefs::GetFloat("Total Time Sudden Death"), 77.0f);  // the hurling total stays
}

TEST_F(ManagerTest, DebugResetClearsOnlyTheNineHurlingBestScores) {
  // Every key gets the same non-zero value, so a cleared one stands out. The time keys are written
  // as ints here too and are read back as ints below.
  for (const std::string& k : AllRecordKeys()) ft::Prefs::SetInt(k, 9);
  Records::ResetHighScoresDebug();
  // Three modes with three keys each: score, goals and points. Long range and all football records
  // are not among them and must survive the reset.
  const std::vector<std::string> reset = {
      "High Score Main Game",           "High Score Sudden Death",     "High Score Timed Game",
      "High Score Goals Main Game",     "High Score Points Main Game", "High Score Goals Sudden Death",
      "High Score Points Sudden Death", "High Score Goals Timed Game", "High Score Points Timed Game"};
  for (const std::string& k : AllRecordKeys()) {
    const bool isReset = std::find(reset.begin(), reset.end(), k) != reset.end();
    // Checks all 60 keys, so the 51 that should keep their 9 are tested as well as the nine that
    // drop to 0.
    EXPECT_EQ(ft::Prefs::GetInt(k), isReset ? 0 : 9) << k;
  }
}

}  // namespace
}  // namespace game::test
