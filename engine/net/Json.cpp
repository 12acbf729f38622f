/*
 * Turns JSON text into an optional value; a discarded parse and a thrown exception both end as
 * nullopt.
 */
#include "engine/net/Json.h"

namespace ft {

std::optional<Json> ParseJson(std::string_view text) noexcept {
  try {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
  } catch (...) {  // allocation failure
    return std::nullopt;
  }
}

}  // namespace ft
