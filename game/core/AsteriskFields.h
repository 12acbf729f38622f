#pragma once
// The server's replies separate their values with asterisks ("name*****county", "2*3").
#include <string_view>
#include <vector>

namespace game {

// The pieces of `text` between asterisks; a text with none is one piece.
inline std::vector<std::string_view> SplitAtAsterisks(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  for (size_t at = text.find('*'); at != std::string_view::npos; at = text.find('*', from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

}  // namespace game
