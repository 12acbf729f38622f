#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace freetaker::server {

// Reading UTF-8 text character by character.
class Utf8Text {
 public:
  // The code points of well-formed UTF-8 (no overlongs, no surrogates); nullopt otherwise.
  static std::optional<std::u32string> Decode(std::string_view bytes);

  // How a character beyond U+FFFF is counted when folding: as one character, or as the two UTF-16
  // code units a client that walks UTF-16 text sees.
  enum class Astral { OneCharacter, TwoUnits };

  // Each character outside 7-bit ASCII becomes '?' (two for an astral one counted as TwoUnits).
  // nullopt for malformed UTF-8.
  static std::optional<std::string> FoldToAscii(std::string_view bytes, Astral astral = Astral::OneCharacter);
};

}  // namespace freetaker::server
