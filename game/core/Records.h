#pragma once
// The lifetime records kept per mode and sport in the preference store: games played, points,
// wides, shots, total play time and the best game. Each update names its family; the key follows
// from the current game (the game manager's class-wide `gameMode`, "longRangeMode" and
// "HurlingOrFootball"). A game that keeps no record (training, or no mode set up) writes nothing.
#include <optional>
#include <string>

#include "game/core/PrefKeys.h"

namespace game {

struct Records {
  // The record mode of the current game; none in training or when no game is set up.
  static std::optional<RecordMode> CurrentMode();
  // The current sport: hurling when "HurlingOrFootball" is "H".
  static bool CurrentSportIsHurling();

  // Games played + 1 (every game start, in-place restarts included).
  static void SaveGamesPlayed();
  // Points total + `points` (a goal 3, a point 1, a double point 2); they count towards the first
  // achievement too.
  static void AddPoints(int points);
  // Wides total + 1: a wide on the goal line and a ball whose time ran out count alike.
  static void AddWide();

  // "Current Score" = `score` (written in every mode).
  static void SaveCurrentScore(int score);
  // When the stored best of `mode` and sport is strictly below `score`: writes the best score, the
  // game's goals and points ("running score goal", "running score points") and "Restart Best Score" =
  // "YES". A tie leaves the record alone. Returns whether the record was replaced.
  static bool SaveHighScore(RecordMode mode, bool hurling, int score);
  // The same for the current game; false when it keeps no record.
  static bool SaveHighScore(int score);

  // The current game's stored total play time (0 when it keeps no record).
  static float ReadTotalTime();
  // Once per game: total = `initialTotalTime` + `elapsedSeconds` is written to the current game's
  // total-time key, `initialTotalTime` becomes that total and `timeAdded` true. Does nothing when
  // `timeAdded` is already true or the game keeps no record. Returns whether it wrote.
  static bool SaveTotalTime(float& initialTotalTime, bool& timeAdded, float elapsedSeconds);

  // Debug: 0 to the best score, goals and points of the hurling main, sudden-death and timed games
  // (the long-range and football records stay).
  static void ResetHighScoresDebug();

 private:
  static void Increment(RecordFamily family, int by);
};

}  // namespace game
