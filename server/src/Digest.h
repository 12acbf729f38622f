#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Utf8Text.h"

namespace freetaker::server {

// The digest that signs a leaderboard post.
class Digest {
 public:
  // MD5 of the bytes as 32 lower-case hexadecimal digits.
  static std::string Md5Hex(std::string_view bytes);

  // MD5 over name, decimal score, county, mode id and secret, each character outside 7-bit ASCII
  // counted as '?'. nullopt when a text is not well-formed UTF-8.
  static std::optional<std::string> ForPost(std::string_view name, int score, std::string_view county,
                                            std::string_view modeId, std::string_view secret,
                                            Utf8Text::Astral astral = Utf8Text::Astral::OneCharacter);

  // True when received is the post's digest. A character beyond U+FFFF (an emoji in a name) may
  // have been folded to one '?' or to two, depending on how the client walks the text; both pass.
  static bool VerifyPost(std::string_view received, std::string_view name, int score, std::string_view county,
                         std::string_view modeId, std::string_view secret);

  // Compares two digests in time independent of where they differ; case-insensitive hex.
  static bool Matches(std::string_view expected, std::string_view received);
};

}  // namespace freetaker::server
