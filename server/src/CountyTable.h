#pragma once

#include <array>
#include <string_view>

namespace freetaker::server {

// The 32 counties in alphabetical order; the display name is what clients send and show.
class CountyTable {
 public:
  static constexpr int kCount = 32;

  static const std::array<std::string_view, kCount>& Names();

  // True for an exact display name ("Cork", not "cork").
  static bool IsCounty(std::string_view name);
};

}  // namespace freetaker::server
