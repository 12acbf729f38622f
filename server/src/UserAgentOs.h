#pragma once

#include <string_view>

namespace freetaker::server {

// The operating-system number shown as an icon beside a leaderboard row, taken from the poster's
// User-Agent header:
//   0 unknown or other, 1 Android, 2 iOS (iPhone, iPad, iPod), 3 kept for the county board's rows,
//   4 Windows, 5 macOS, 6 Linux and other desktop Unix.
class UserAgentOs {
 public:
  static int Number(std::string_view userAgent);
};

}  // namespace freetaker::server
