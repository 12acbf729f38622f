// The built key families: restart keys, training steps, leaderboard ranks, and the flag readers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/PrefKeys.h"

namespace game {
namespace {

// Keys are matched as whole literals, so the wording is fixed per kind: a tap key has no
// "training" in it, and step 9 is spelled "Nineth".
TEST(PrefKeys, TrainingStepKeysJoinOrdinalAndStep) {
  EXPECT_EQ(TrainingStepKey(1, TrainingStep::TapCompleted), "First tap has been completed");
  EXPECT_EQ(TrainingStepKey(3, TrainingStep::ShotTaken), "Third training shot taken");
  EXPECT_EQ(TrainingStepKey(9, TrainingStep::SliotarPlaced), "Nineth training sliotar placed");
  EXPECT_EQ(TrainingStepKey(10, TrainingStep::ShotTaken), "Tenth training shot taken");
  // The set drops duplicates, so a size of 30 (10 steps x 3 kinds) shows that no two steps or
  // kinds share a key.
  std::set<std::string> all;
  for (int step = 1; step <= kTrainingStepCount; ++step)
    for (TrainingStep kind :
         {TrainingStep::TapCompleted, TrainingStep::ShotTaken, TrainingStep::SliotarPlaced})
      all.insert(TrainingStepKey(step, kind));
  EXPECT_EQ(all.size(), 30u);
}

TEST(PrefKeys, LeaderboardRankKeys) {
  EXPECT_EQ(LeaderboardPosKey(1), "LeaderboardPos1");
  EXPECT_EQ(LeaderboardPosKey(1000), "LeaderboardPos1000");
  // Just the two ends of the rank list are pinned here; ranks between 1 and 1000 can change
  // without failing this test.
  EXPECT_EQ(kLeaderboardRanks.front(), 1);
  EXPECT_EQ(kLeaderboardRanks.back(), 1000);
}

TEST(PrefKeys, RestartKeysNameTheirConsumers) {
  EXPECT_EQ(RestartKey("script_game_manager"), keys::kRestartGameManager);
  EXPECT_EQ(RestartKey("script_Player"), keys::kRestartPlayer);
  // Copying the array into a set removes repeats, so equal sizes mean no restart key is listed
  // twice.
  std::set<std::string_view> general(keys::kGeneralRestartKeys.begin(), keys::kGeneralRestartKeys.end());
  EXPECT_EQ(general.size(), keys::kGeneralRestartKeys.size());
  // The training message has its own restart, from the play-again of training only.
  EXPECT_EQ(general.count(keys::kRestartNextTrainingMessage), 0u);
  EXPECT_EQ(general.count(keys::kRestartBestScore), 1u);
}

TEST(PrefKeys, FlagReadersCompareExactly) {
  struct Case {
    const char* value;
    bool hurling;
    bool longRange;
  };
  // Case matters for both readers: "H" is hurling but "h" is not, and long range wants the
  // lower-case "yes", unlike flags stored as "YES". An empty value reads as neither.
  const Case cases[] = {{"H", true, false},   {"h", false, false},   {"F", false, false},  {"", false, false},
                        {"yes", false, true}, {"YES", false, false}, {"Yes", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsHurling(c.value), c.hurling) << c.value;
    EXPECT_EQ(IsLongRange(c.value), c.longRange) << c.value;
  }
}

// The long-range flag counts in the main game alone: with it set, sudden death and the timed game
// keep their own record mode. Training and an empty mode have no record mode, and the key built
// for training is then empty.
TEST(PrefKeys, RecordModeOfEachGameMode) {
  EXPECT_EQ(RecordModeFor("main_game", false), RecordMode::MainGame);
  EXPECT_EQ(RecordModeFor("main_game", true), RecordMode::LongRange);
  EXPECT_EQ(RecordModeFor("sudden_death", true), RecordMode::SuddenDeath);
  EXPECT_EQ(RecordModeFor("timed_game", true), RecordMode::TimedGame);
  EXPECT_FALSE(RecordModeFor("training", false));
  EXPECT_FALSE(RecordModeFor("", false));
  EXPECT_EQ(RecordKey(RecordFamily::HighScore, "training", false, true), "");
}

}  // namespace
}  // namespace game
