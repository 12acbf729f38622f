#pragma once
// What the game's web server accepts as a player name, checked before a name is kept: a name the
// server refuses would keep the player off every board and out of every match without a word.
#include <optional>
#include <string>
#include <string_view>

namespace game::menu {

inline constexpr int kMaxNameCharacters = 24;

// Why the name cannot be used, in words for the player; none when it can. The empty name is fine
// here: saving it takes the placeholder's name instead.
std::optional<std::string> NameProblem(std::string_view name);

}  // namespace game::menu
