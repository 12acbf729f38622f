#pragma once
// The class-wide game state of `script_game_manager`: it lives as long as the process and survives
// scene loads. `script_game_manager` derives from this class, so other components may name the fields
// either way (`script_game_manager::lives` or `GameManagerStatics::lives`) without pulling in the
// manager's scene references.
#include <string>
#include <string_view>

namespace game {

class GameManagerStatics {
 public:
  static inline int score = 0;           // points of the current game (goal 3, point 1, double point 2)
  static inline int lives = 3;           // 3 main game, 1 sudden death, 100 timed game and training
  static inline bool hasScored = false;  // the current ball has scored; no life is taken while true
  static inline bool hasAlreadyLostLife = false;  // the current ball has already cost a life
  static inline bool allowToRaise = false;        // a tap may raise the ball
  static inline std::string gameMode;             // copy of "selectedGameMode" at game start; empty = none
  static inline bool destroySliotarAtEndOfTime = false;  // the manager's own countdown ran out

  static void SetAllowToRaise(bool v) { allowToRaise = v; }
  static bool GetAllowToRaise() { return allowToRaise; }
  static void SetHasScored(bool v) { hasScored = v; }
  static bool GetHasScored() { return hasScored; }
  static void SetLives(int v) { lives = v; }
  static int GetLives() { return lives; }
  static void SetGameMode(std::string_view v) { gameMode = std::string(v); }
  static const std::string& GetGameMode() { return gameMode; }
  static void SetHasAlreadyLostLife(bool v) { hasAlreadyLostLife = v; }
  static bool GetHasAlreadyLostLife() { return hasAlreadyLostLife; }
  static void SetDestroySliotarAtEndOfTime(bool v) { destroySliotarAtEndOfTime = v; }
  static bool GetDestroySliotarAtEndOfTime() { return destroySliotarAtEndOfTime; }

  // Back to the values at process start (tests run many games in one process).
  static void ResetStatics();
};

}  // namespace game
