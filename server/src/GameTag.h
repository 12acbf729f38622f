#pragma once

#include <string>
#include <string_view>

namespace freetaker::server {

// Head-to-head game tags: 128 random bits from the system's CSPRNG, base64url without padding.
class GameTag {
 public:
  static constexpr size_t kLength = 22;

  static std::string New();
  static bool IsWellFormed(std::string_view tag);
};

}  // namespace freetaker::server
