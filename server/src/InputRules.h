#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace freetaker::server {

// Bounds on every value a client sends.
class InputRules {
 public:
  static constexpr int kMaxNameChars = 24;
  static constexpr int kMaxGoals = 999;
  static constexpr int kMaxPoints = 2997;
  static constexpr int kMaxScore = 2997;  // combined score, 3 x goals + points

  // A decimal integer in [lo, hi]: optional '-', digits only, no spaces, at most 10 digits.
  static std::optional<int64_t> ParseInt(std::string_view text, int64_t lo, int64_t hi);

  // A player name: well-formed UTF-8, 1 to kMaxNameChars characters, not only spaces, with no
  // asterisk (the reply separator) and no control characters.
  static bool IsValidName(std::string_view name);
};

}  // namespace freetaker::server
