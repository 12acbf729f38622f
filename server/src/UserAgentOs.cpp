/*
 * Turns a User-Agent header into its icon number by searching a lower-cased copy for known words,
 * so the match ignores case.
 */
#include "UserAgentOs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace freetaker::server {

int UserAgentOs::Number(std::string_view userAgent) {
  std::string lower(userAgent);
  // std::tolower is undefined for negative values, which a plain char holding a byte above 0x7F
  // can be, hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  struct Marker {
    std::string_view text;
    int number;
  };
  // Order matters: Android agents also say "linux", iOS agents also say "mac os x".
  static constexpr std::array<Marker, 8> kMarkers = {{{"android", 1},
                                                      {"iphone", 2},
                                                      {"ipad", 2},
                                                      {"ipod", 2},
                                                      {"windows", 4},
                                                      {"macintosh", 5},
                                                      {"mac os", 5},
                                                      {"linux", 6}}};
  // Table order decides, not position in the text: "Linux; Android" gives 1.
  for (const auto& marker : kMarkers) {
    if (lower.find(marker.text) != std::string::npos) return marker.number;
  }
  // An empty or unrecognised header ends here as 0.
  return lower.find("bsd") != std::string::npos ? 6 : 0;
}

}  // namespace freetaker::server
