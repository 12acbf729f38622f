#pragma once
// The game scene, as the program registers it, running headless in this process and talking to the
// server at `serverBase`; balls are played by the bot through the harness's touches.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Harness.h"
#include "game/bot/BotPlayer.h"

namespace e2e {

class HeadlessGame {
 public:
  // Resets the game's class-wide state and the debug log, and points the game's settings at the server.
  explicit HeadlessGame(const std::string& serverBase);
  ~HeadlessGame();

  ft::Harness& harness() { return *harness_; }
  game::bot::BotPlayer& bot() { return *bot_; }

  // Loads "game scene" for a main game of the sport ("H" or "F") and runs its first frame.
  bool LoadMainGame(std::string_view sport);
  // Waits for the next ball to take taps and plays it over the bar; whether it was struck.
  bool PlayBall();
  // Steps frames until no web request is in flight (at most `maxSeconds` of wall-clock time), then two
  // more so that the routines awaiting them resume; false if some were still in flight.
  bool SettleReports(double maxSeconds = 10.0);

  // Debug log lines from index `from` on that end with / contain the text.
  static int CountLogEndingWith(std::string_view text, size_t from = 0);
  static std::vector<std::string> LogContaining(std::string_view text, size_t from = 0);
  // Every label of the scene, inactive ones included.
  std::vector<std::string> AllLabelTexts();

 private:
  std::unique_ptr<ft::Harness> harness_;
  std::unique_ptr<game::bot::BotPlayer> bot_;
};

}  // namespace e2e
