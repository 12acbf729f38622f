#pragma once
// The runner's bot command: plays one game of a named mode and sport with the bot and prints its
// summary and records.
#include <iosfwd>
#include <string_view>

#include "engine/runtime/Harness.h"

namespace game::bot {

// `mode`: "main", "long_range" or "sudden_death"; `sport`: "H" hurling, anything else football;
// `policy`: "points", "goals" or "mixed" ("" = mixed). Returns the exit status: 0 when the game
// reached its game-over panel, 1 when it did not, 2 for an unknown mode or policy (with a message
// on `err`). The game scene must be registered.
int RunBotCommand(ft::Harness& h, std::string_view mode, std::string_view sport, std::string_view policy,
                  std::ostream& out, std::ostream& err);

}  // namespace game::bot
