/*
 * Checks a player name and returns the first problem found, as text to show, or none.
 */
#include "game/frontend/NameRules.h"

#include "engine/ui/Utf8.h"

namespace game::menu {

namespace {

// Covers the C0 and C1 controls and DEL, plus the Unicode line and paragraph separators.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // The limit counts decoded characters, not bytes: 24 letters of two UTF-8 bytes each still fit.
  const std::vector<char32_t> characters = ft::utf8::Decode(name);
  if (static_cast<int>(characters.size()) > kMaxNameCharacters)
    return "A name can have at most " + std::to_string(kMaxNameCharacters) + " characters";
  bool onlySpaces = true;
  for (char32_t c : characters) {
    if (c == U'*') return std::string("A name cannot contain *");
    if (IsControl(c)) return std::string("A name cannot contain control characters");
    // Only the plain space U+0020 counts as a space here.
    if (c != U' ') onlySpaces = false;
  }
  if (onlySpaces) return std::string("A name needs more than spaces");
  return std::nullopt;
}

}  // namespace game::menu
