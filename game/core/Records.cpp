/*
 * Keeps the stored records by deriving a mode and sport from the current game, choosing the
 * matching preference key and setting its new value. CurrentMode gates the updates that depend on
 * the current game, so without a mode they write nothing. The total time also needs state held by
 * the caller: the starting total and a flag that it was already added.
 */
#include "game/core/Records.h"

#include <array>

#include "game/core/AchievementProgress.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"

namespace game {

std::optional<RecordMode> Records::CurrentMode() {
  return RecordModeFor(GameManagerStatics::gameMode, signals::kLongRangeMode.Get());
}

bool Records::CurrentSportIsHurling() {
  return IsHurling(signals::kHurlingOrFootball.Get());
}

void Records::Increment(RecordFamily family, int by) {
  const std::optional<RecordMode> mode = CurrentMode();
  if (!mode) return;
  const signals::IntKey& record = signals::RecordCount(family, *mode, CurrentSportIsHurling());
  record.Set(record.Get() + by);
}

void Records::SaveGamesPlayed() {
  Increment(RecordFamily::GamesPlayed, 1);
}
void Records::AddPoints(int points) {
  Increment(RecordFamily::PointsTotal, points);
  // Increment checks the mode for itself, so the achievement needs its own check to leave out the
  // same games.
  if (CurrentMode()) AchievementProgress::AddPoints(points);
}
void Records::AddWide() {
  Increment(RecordFamily::WidesTotal, 1);
}

void Records::SaveCurrentScore(int score) {
  signals::kCurrentScore.Set(score);
}

bool Records::SaveHighScore(RecordMode mode, bool hurling, int score) {
  const signals::IntKey& best = signals::RecordCount(RecordFamily::HighScore, mode, hurling);
  // The goals and points below come from the running score, so that must be up to date before the
  // call.
  if (best.Get() >= score) return false;
  best.Set(score);
  signals::RecordCount(RecordFamily::HighScoreGoals, mode, hurling).Set(signals::kRunningScoreGoal.Get());
  signals::RecordCount(RecordFamily::HighScorePoints, mode, hurling).Set(signals::kRunningScorePoints.Get());
  signals::kRestartBestScore.Raise();
  return true;
}

bool Records::SaveHighScore(int score) {
  std::optional<RecordMode> mode = CurrentMode();
  // The mode is tested first, so an empty optional is never dereferenced.
  return mode && SaveHighScore(*mode, CurrentSportIsHurling(), score);
}

float Records::ReadTotalTime() {
  const std::optional<RecordMode> mode = CurrentMode();
  return mode ? signals::RecordTime(*mode, CurrentSportIsHurling()).Get() : 0.0f;
}

bool Records::SaveTotalTime(float& initialTotalTime, bool& timeAdded, float elapsedSeconds) {
  if (timeAdded) return false;
  const std::optional<RecordMode> mode = CurrentMode();
  if (!mode) return false;
  // The caller's total replaces the stored one, so it must start from the stored value: 120 plus
  // 30 elapsed writes 150.
  initialTotalTime += elapsedSeconds;
  signals::RecordTime(*mode, CurrentSportIsHurling()).Set(initialTotalTime);
  // Set only after the write, so a call refused for lack of a mode leaves the flag and total
  // untouched.
  timeAdded = true;
  return true;
}

void Records::ResetHighScoresDebug() {
  constexpr std::array<RecordFamily, 3> families = {RecordFamily::HighScore, RecordFamily::HighScoreGoals,
                                                    RecordFamily::HighScorePoints};
  constexpr std::array<RecordMode, 3> modes = {RecordMode::MainGame, RecordMode::SuddenDeath,
                                               RecordMode::TimedGame};
  // Sets the keys directly, since SaveHighScore would refuse a 0 against a higher best.
  for (RecordFamily f : families)
    for (RecordMode m : modes) signals::RecordCount(f, m, true).Set(0);
}

}  // namespace game
