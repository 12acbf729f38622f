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

  // Each character outside 7-bit ASCII becomes one '?'. nullopt for malformed UTF-8.
  static std::optional<std::string> FoldToAscii(std::string_view bytes);
};

}  // namespace freetaker::server
