/*
 * Checks text from clients before it is used as a number or a player name; both checks refuse bad
 * input rather than repair it.
 */
#include "InputRules.h"

#include "Utf8Text.h"

namespace freetaker::server {

std::optional<int64_t> InputRules::ParseInt(std::string_view text, int64_t lo, int64_t hi) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Catches a lone "-" too. Ten digits reach at most 9999999999, so the int64_t sum below cannot
  // overflow.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

bool InputRules::IsValidName(std::string_view name) {
  auto codePoints = Utf8Text::Decode(name);
  if (!codePoints || codePoints->empty() || codePoints->size() > kMaxNameChars) return false;
  bool onlySpaces = true;
  for (char32_t cp : *codePoints) {
    // Covers the C0 controls, DEL with the C1 controls, and the Unicode line and paragraph
    // separators.
    bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
    if (control || cp == '*') return false;
    if (cp != ' ') onlySpaces = false;
  }
  return !onlySpaces;
}

}  // namespace freetaker::server
