/*
 * Turns scored points into achievement levels by reading the stored level and progress, then
 * writing both back.
 */
#include "game/core/AchievementProgress.h"

#include "game/core/GameSignals.h"

namespace game {

void AchievementProgress::AddPoints(int points) {
  int level = signals::kAchievement1Status.Get();
  if (points <= 0 || level < 0 || level >= kCompletedLevel) return;
  int value = signals::kCurrentValueAchievement1.Get() + points;
  // From level 0 with nothing stored, 60 points ends at level 2 with 5.
  while (level < kCompletedLevel && value >= kTargets[level]) {
    value -= kTargets[level];
    ++level;
  }
  signals::kAchievement1Status.Set(level);
  signals::kCurrentValueAchievement1.Set(level == kCompletedLevel ? 0 : value);
}

}  // namespace game
