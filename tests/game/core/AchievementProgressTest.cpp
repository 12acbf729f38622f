// The first achievement rises with the points scored in games that keep records.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "game/core/Records.h"

namespace game::test {
namespace {

// Feeds points to Records::AddPoints and reads the achievement's status and value back from the
// preferences, first over a table of level changes in a main game, then in a training game that
// must leave both at 0.
TEST_F(ManagerTest, PointsRaiseTheFirstAchievementLevelByLevel) {
  struct Case {
    int status, value, points;  // before, and the points of one score
    int statusAfter, valueAfter;
  };
  // Statuses 0 to 3 need 5, 50, 100 and 1000 points, and the remainder carries over: 3 + 3 = 6
  // gives status 1, value 1. A single large score can climb several levels, status 4 holds its
  // value at 0, and the unknown status 9 is left alone.
  const Case cases[] = {
      {0, 0, 3, 0, 3}, {0, 3, 3, 1, 1},    {1, 48, 3, 2, 1}, {3, 999, 1, 4, 0},
      {4, 0, 3, 4, 0}, {0, 4, 2000, 4, 0}, {2, 99, 2, 3, 1}, {9, 5, 3, 9, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.value) + " + " + std::to_string(c.points));
    StartGame(modes::kMainGame);
    ft::Prefs::SetInt(keys::kAchievement1Status, c.status);
    ft::Prefs::SetInt(keys::kCurrentValueAchievement1, c.value);
    Records::AddPoints(c.points);
    EXPECT_EQ(PrefInt(keys::kAchievement1Status), c.statusAfter);
    EXPECT_EQ(PrefInt(keys::kCurrentValueAchievement1), c.valueAfter);
  }
}

TEST_F(ManagerTest, TrainingPointsDoNotCountTowardsTheAchievement) {
  StartGame(modes::kTraining);
  Records::AddPoints(3);
  EXPECT_EQ(PrefInt(keys::kAchievement1Status), 0);
  EXPECT_EQ(PrefInt(keys::kCurrentValueAchievement1), 0);
}

}  // namespace
}  // namespace game::test
