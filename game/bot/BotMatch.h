#pragma once
// One side of a head-to-head match played by the bot: through the lobby (creating a game or joining a
// waiting one), the timed match itself, and the result scene. Game time is paced to real time for
// the whole run, so that the match clock, the lobby's waits and the opponent's process (another bot,
// or a player) keep one pace; the server's ready handshake lines the two counts up.
//
// While it plays it prints a line each time its own running score or the opponent's line moves
// ("running own 1-2 (5) at T clock C", "running opponent 0-3 (3) at T", T in Unix seconds, C the
// clock label's count), and at the end
// "opponent NAME (COUNTY) G-P (T), own NAME (COUNTY) G-P (T): VERDICT".
#include <ostream>
#include <string>

#include "engine/runtime/Harness.h"
#include "game/bot/BotGame.h"

namespace game::bot {

struct BotMatchOptions {
  std::string sport = "H";
  BotPolicy policy = BotPolicy::Mixed;
  double maxLobbySeconds = 120.0;  // finding an opponent
  double maxMatchSeconds = 300.0;  // from the game scene to the result's verdict
};

struct BotMatchResult {
  bool finished = false;  // the result scene gave its verdict
  std::string failure;    // why not, when not
  std::string opponentName, opponentCounty, opponentScore;
  std::string ownName, ownCounty, ownScore;
  std::string verdict;
};

BotMatchResult PlayBotMatch(ft::Harness& h, const BotMatchOptions& options, std::ostream& progress);

// The closing line: "opponent ... own ...: VERDICT".
std::string DescribeBotMatch(const BotMatchResult& result);

}  // namespace game::bot
