#pragma once
// The rule that raises the first achievement ("score points"): every point scored in a game that
// keeps records counts towards the current level's target (5, 50, 100, then 1000 points); reaching
// it raises "achievement1 status" by one and the count starts again with what was left over. Level
// 4 is the completed achievement and counts no further.
#include <array>

namespace game {

struct AchievementProgress {
  static constexpr std::array<int, 4> kTargets = {5, 50, 100, 1000};
  static constexpr int kCompletedLevel = 4;

  // Adds `points` to "current_value_achievement_1", raising "achievement1 status" as targets are met.
  static void AddPoints(int points);
};

}  // namespace game
