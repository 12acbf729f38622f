#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QueryParams.h"

namespace freetaker::server {

// Form-style URL coding: a space travels as '+', other reserved and non-ASCII bytes as %XX.
class FormCodec {
 public:
  // Decodes one form value ('+' is a space). nullopt on a broken %XX escape.
  static std::optional<std::string> Decode(std::string_view text);

  // Decodes %XX in a path; '+' stays literal there. nullopt on a broken escape.
  static std::optional<std::string> DecodePath(std::string_view text);

  // Encodes bytes form style: unreserved bytes (A-Z a-z 0-9 - _ . ~) pass, a space becomes '+'.
  static std::string Encode(std::string_view bytes);

  // Splits "a=1&b=2" (a leading '?' or empty segments such as "&game_tag=x" are allowed).
  // nullopt when any key or value carries a broken escape.
  static std::optional<QueryParams> ParseQuery(std::string_view query);
};

}  // namespace freetaker::server
