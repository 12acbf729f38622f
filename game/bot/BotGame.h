#pragma once
// Whole games played by the bot in the game scene, and a sweep of bot shots over the bands of the
// pitch. The runner's "--bot MODE" plays one game to its game-over panel and prints the summary.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Harness.h"
#include "game/bot/BotPlayer.h"

namespace game::bot {

enum class BotMode { Main, LongRange, SuddenDeath, Timed };
// "main", "long" (or "long_range"), "sudden" (or "sudden_death") and "timed" (or "timed_game"); none
// otherwise.
std::optional<BotMode> BotModeFromName(std::string_view name);
std::string_view BotModeName(BotMode mode);

// Which targets the bot picks in a game.
enum class BotPolicy {
  Points,  // always over the bar
  Goals,   // always under it
  Mixed,   // a goal from the penalty spot, points elsewhere (the keeper saves some goal shots)
};
std::optional<BotPolicy> BotPolicyFromName(std::string_view name);
// What the policy aims at from a ball in `band` (-1: the penalty spot).
BotTarget PolicyTarget(BotPolicy policy, int band);

struct BandTally {
  int shots = 0;  // balls played from the band
  int goals = 0;
  int points = 0;
  int wides = 0;
  int misses = 0;  // timed out, "MISS!" or "SWIPED TOO LATE!"
  int scored() const { return goals + points; }
};

struct BotGameOptions {
  std::string sport = "H";  // "H" hurling, anything else football
  BotMode mode = BotMode::Main;
  BotPolicy policy = BotPolicy::Mixed;
  // The bot scores with its first balls and then aims wide, so that the game ends: a bot that never
  // misses would play for ever. The timed game ends on its clock; there the bot never aims wide.
  int ballsBeforeMissing = 20;
  bool acceptExtraLife = false;  // the answer to the rewarded-advert offer (a life, or 15 s)
  double maxGameSeconds = 900.0;
};

struct BotGameSummary {
  bool gameOver = false;  // the game-over panel opened
  int balls = 0;
  int shots = 0;  // balls struck
  std::array<BandTally, 6> bands{};
  BandTally penalties;  // balls from the penalty spot
  int goals = 0, points = 0, wides = 0, misses = 0;
  int score = 0;  // the game manager's score
  double gameSeconds = 0.0;
  std::vector<BallRecord> ballRecords;
  std::vector<std::pair<std::string, std::string>> records;  // record key and stored value
};

// Loads the game scene for the sport and mode (as the mode choice would write the keys) and plays
// until the game-over panel's buttons are usable (the records are written by then) or
// `maxGameSeconds` of game time pass.
BotGameSummary PlayBotGame(ft::Harness& h, const BotGameOptions& options);

// Several lines: the game's result, per band shots and scores, and the records of the mode.
std::string DescribeBotGame(const BotGameSummary& summary, const BotGameOptions& options);

struct SweepOptions {
  std::string sport = "H";
  BotTarget target = BotTarget::Point;
  int shotsPerBand = 30;
};

// Plays `shotsPerBand` balls from each band (its columns in turn) in a main game kept alive, and
// counts what each band's balls gave. The shot number is set before each ball to choose the band.
std::array<BandTally, 6> RunBotSweep(ft::Harness& h, const SweepOptions& options);

}  // namespace game::bot

namespace game {
using bot::BotGameOptions;
using bot::BotGameSummary;
using bot::DescribeBotGame;
using bot::PlayBotGame;
}  // namespace game
