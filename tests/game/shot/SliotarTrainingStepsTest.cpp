// The tutorial counters every ball advances: one more step per tap, strike and placed ball, none while
// a tutorial objective waits.
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/shot/TrainingSteps.h"

namespace {

using game::TrainingStep;
using game::TrainingStepKey;

// Runs the static TrainingSteps calls against a preference store of its own and counts how many
// tutorial steps they mark "YES". The calls and the tests share nothing but ft::Prefs, so the
// store is bound and its step keys set to "NO" before each test. Done() turns the keys of one kind
// into a number, which the tests compare after each tap, strike or placed ball.
class SliotarTrainingStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ft::Prefs::Bind(&store_);
    for (int n = 1; n <= game::kTrainingStepCount; ++n)
      for (TrainingStep k :
           {TrainingStep::TapCompleted, TrainingStep::ShotTaken, TrainingStep::SliotarPlaced})
        ft::Prefs::SetString(TrainingStepKey(n, k), "NO");
  }
  // TearDown runs before the fixture's members are destroyed, so Prefs lets go of store_ while it
  // still exists.
  void TearDown() override { ft::Prefs::Bind(nullptr); }
  // How many steps of a kind read "YES", checking they are the first ones.
  int Done(TrainingStep kind) {
    int done = 0;
    for (int n = 1; n <= game::kTrainingStepCount; ++n) {
      // Stops at the first step that is not "YES". With YES, NO, YES the count is 1, and the loop
      // below then reports step 3 as lying beyond a gap.
      if (ft::Prefs::GetString(TrainingStepKey(n, kind)) != "YES") break;
      done = n;
    }
    for (int n = done + 1; n <= game::kTrainingStepCount; ++n)
      EXPECT_NE(ft::Prefs::GetString(TrainingStepKey(n, kind)), "YES") << "gap before step " << n;
    return done;
  }
  ft::PrefStore store_;
};

TEST_F(SliotarTrainingStepsTest, EachTapAndStrikeAddsExactlyOneStep) {
  for (int i = 1; i <= 12; ++i) {
    game::TrainingSteps::UpdateTrainingTapCompleted();
    game::TrainingSteps::UpdateTrainingShotTaken();
    // Rounds 11 and 12 go past the last step: the count must stay at 10 and the extra calls must
    // do no harm.
    EXPECT_EQ(Done(TrainingStep::TapCompleted), std::min(i, 10));
    EXPECT_EQ(Done(TrainingStep::ShotTaken), std::min(i, 10));
  }
}

TEST_F(SliotarTrainingStepsTest, PlacedBallMarksTheStepAfterEachShotTaken) {
  game::TrainingSteps::SetTrainingPrefs();
  EXPECT_EQ(Done(TrainingStep::SliotarPlaced), 0);  // the first placed step is never set
  // The placed step runs one ahead of the shots: after shot 1, step 2 is "YES" and step 3 still
  // "NO"; after shot 3, steps 2 to 4 are "YES" and step 5 is "NO".
  for (int shots = 1; shots <= 3; ++shots) {
    game::TrainingSteps::UpdateTrainingShotTaken();
    game::TrainingSteps::SetTrainingPrefs();
    EXPECT_EQ(ft::Prefs::GetString(TrainingStepKey(1, TrainingStep::SliotarPlaced)), "NO");
    for (int n = 2; n <= shots + 1; ++n)
      EXPECT_EQ(ft::Prefs::GetString(TrainingStepKey(n, TrainingStep::SliotarPlaced)), "YES") << n;
    EXPECT_EQ(ft::Prefs::GetString(TrainingStepKey(shots + 2, TrainingStep::SliotarPlaced)), "NO");
  }
}

TEST_F(SliotarTrainingStepsTest, NothingAdvancesWhileAnObjectiveWaits) {
  // The store is kept between objectives, so the shot count grows from 1 to 3 over the passes. An
  // objective left at "YES" by one pass must not hold up the next.
  for (std::string_view objective :
       {game::keys::kTrainingPointObjectiveStatus, game::keys::kTrainingGoalObjectiveStatus,
        game::keys::kTrainingGoalkeeperObjectiveStatus}) {
    SCOPED_TRACE(std::string(objective));
    game::TrainingSteps::UpdateTrainingShotTaken();
    const int shots = Done(TrainingStep::ShotTaken);
    const int taps = Done(TrainingStep::TapCompleted);
    ft::Prefs::SetString(objective, "WAITING");
    game::TrainingSteps::UpdateTrainingTapCompleted();
    game::TrainingSteps::UpdateTrainingShotTaken();
    game::TrainingSteps::SetTrainingPrefs();
    EXPECT_EQ(Done(TrainingStep::ShotTaken), shots);
    EXPECT_EQ(Done(TrainingStep::TapCompleted), taps);
    // The shot before the wait made this step due, so "NO" here shows that the waiting objective
    // held it back.
    EXPECT_EQ(ft::Prefs::GetString(TrainingStepKey(shots + 1, TrainingStep::SliotarPlaced)), "NO");
    ft::Prefs::SetString(objective, "YES");  // met: the counters move again
    game::TrainingSteps::SetTrainingPrefs();
    EXPECT_EQ(ft::Prefs::GetString(TrainingStepKey(shots + 1, TrainingStep::SliotarPlaced)), "YES");
  }
}

}  // namespace
