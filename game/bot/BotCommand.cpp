/*
 * Turns the command's text arguments into options, plays one bot game and prints its description.
 * Both names are checked before the game is loaded, so a bad argument costs no play.
 */
#include "game/bot/BotCommand.h"

#include <ostream>
#include <string>

#include "game/bot/BotGame.h"

namespace game::bot {

int RunBotCommand(ft::Harness& h, std::string_view mode, std::string_view sport, std::string_view policy,
                  std::ostream& out, std::ostream& err) {
  const std::optional<BotMode> m = BotModeFromName(mode);
  if (!m) {
    err << "freetaker: unknown bot mode \"" << mode << "\" (modes: main, long_range, sudden_death)\n";
    return 2;
  }
  const std::optional<BotPolicy> p = BotPolicyFromName(policy.empty() ? "mixed" : policy);
  if (!p) {
    err << "freetaker: unknown bot policy \"" << policy << "\" (policies: points, goals, mixed)\n";
    return 2;
  }
  BotGameOptions options;
  options.sport = std::string(sport);
  options.mode = *m;
  options.policy = *p;
  const BotGameSummary summary = PlayBotGame(h, options);
  out << DescribeBotGame(summary, options);
  // Status 1 means the game-time limit ran out before the game-over panel was seen.
  return summary.gameOver ? 0 : 1;
}

}  // namespace game::bot
