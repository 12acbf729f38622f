#pragma once
// The 32 counties in table order (the order "CountyInt" indexes): names, colours for flags and
// jerseys, and approximate centres plus a coarse coastline for a schematic map.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace game::assets {

struct County {
  int index;
  std::string_view name;            // "Antrim"
  std::string_view id;              // "antrim": the suffix of the county's asset names
  std::array<uint32_t, 3> colours;  // 0xRRGGBB, the first `colourCount` are used
  int colourCount;
  float lat, lon;  // approximate centre, degrees

  // Colour i (0..2) as RGBA 0..1; indices past `colourCount` repeat the last colour.
  glm::vec4 Colour(int i) const;
};

inline constexpr int kCountyCount = 32;

// Index 0 "Antrim" to 31 "Wicklow", alphabetical.
const std::array<County, kCountyCount>& Counties();
// The county at `index`, or null outside 0..31.
const County* CountyAt(int index);
// The county with this id ("cork"), or null.
const County* CountyById(std::string_view id);
// Coastline of the island as (lat, lon) points, clockwise from the north.
std::span<const glm::vec2> Coastline();

// 0xRRGGBB as RGBA 0..1 with alpha 1.
glm::vec4 Rgb(uint32_t hex);

}  // namespace game::assets
