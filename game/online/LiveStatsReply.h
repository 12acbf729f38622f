#pragma once
// The server's live statistics reply: today's games, shots and points over all players, three
// integers joined by asterisks ("1234*56789*1000000").
#include <optional>
#include <string>
#include <string_view>

namespace game::online {

// The main menu label's text for a reply body; none when the body is not three integers.
std::optional<std::string> LiveStatsText(std::string_view body);

}  // namespace game::online
