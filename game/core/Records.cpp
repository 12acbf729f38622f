#include "game/core/Records.h"

#include <array>

#include "engine/prefs/Prefs.h"
#include "game/core/GameManagerStatics.h"

namespace game {

using ft::Prefs;

std::optional<RecordMode> Records::CurrentMode() {
  return RecordModeFor(GameManagerStatics::gameMode, IsLongRange(Prefs::GetString(keys::kLongRangeMode)));
}

bool Records::CurrentSportIsHurling() {
  return IsHurling(Prefs::GetString(keys::kHurlingOrFootball));
}

std::string Records::CurrentKey(RecordFamily family) {
  std::optional<RecordMode> mode = CurrentMode();
  return mode ? RecordKey(family, *mode, CurrentSportIsHurling()) : std::string();
}

void Records::Increment(RecordFamily family, int by) {
  const std::string key = CurrentKey(family);
  if (key.empty()) return;
  Prefs::SetInt(key, Prefs::GetInt(key) + by);
}

void Records::SaveGamesPlayed() {
  Increment(RecordFamily::GamesPlayed, 1);
}
void Records::AddPoints(int points) {
  Increment(RecordFamily::PointsTotal, points);
}
void Records::AddWide() {
  Increment(RecordFamily::WidesTotal, 1);
}
void Records::AddShot() {
  Increment(RecordFamily::ShotsTaken, 1);
}

void Records::SaveCurrentScore(int score) {
  Prefs::SetInt(keys::kCurrentScore, score);
}

bool Records::SaveHighScore(RecordMode mode, bool hurling, int score) {
  const std::string best = RecordKey(RecordFamily::HighScore, mode, hurling);
  if (Prefs::GetInt(best) >= score) return false;
  Prefs::SetInt(best, score);
  Prefs::SetInt(RecordKey(RecordFamily::HighScoreGoals, mode, hurling),
                Prefs::GetInt(keys::kRunningScoreGoal));
  Prefs::SetInt(RecordKey(RecordFamily::HighScorePoints, mode, hurling),
                Prefs::GetInt(keys::kRunningScorePoints));
  Prefs::SetString(keys::kRestartBestScore, flags::kYes);
  return true;
}

bool Records::SaveHighScore(int score) {
  std::optional<RecordMode> mode = CurrentMode();
  return mode && SaveHighScore(*mode, CurrentSportIsHurling(), score);
}

float Records::ReadTotalTime() {
  const std::string key = CurrentKey(RecordFamily::TotalTime);
  return key.empty() ? 0.0f : Prefs::GetFloat(key);
}

bool Records::SaveTotalTime(float& initialTotalTime, bool& timeAdded, float elapsedSeconds) {
  if (timeAdded) return false;
  const std::string key = CurrentKey(RecordFamily::TotalTime);
  if (key.empty()) return false;
  initialTotalTime += elapsedSeconds;
  Prefs::SetFloat(key, initialTotalTime);
  timeAdded = true;
  return true;
}

void Records::ResetHighScoresDebug() {
  constexpr std::array<RecordFamily, 3> families = {RecordFamily::HighScore, RecordFamily::HighScoreGoals,
                                                    RecordFamily::HighScorePoints};
  constexpr std::array<RecordMode, 3> modes = {RecordMode::MainGame, RecordMode::SuddenDeath,
                                               RecordMode::TimedGame};
  for (RecordFamily f : families)
    for (RecordMode m : modes) Prefs::SetInt(RecordKey(f, m, true), 0);
}

}  // namespace game
