/*
 * Checks the county table, its two lookups, the colour rules and the coastline. Code elsewhere can
 * rely on what is tested here: a county's index equals its place in the table, and ids are unique
 * lower-case names.
 */
#include "game/assets/Counties.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace game::assets {
namespace {

TEST(Counties, ThirtyTwoInAlphabeticalOrderFromAntrimToWicklow) {
  const auto& table = Counties();
  ASSERT_EQ(table.size(), 32u);
  EXPECT_EQ(table.front().name, "Antrim");
  EXPECT_EQ(table.back().name, "Wicklow");
  std::set<std::string_view> ids;
  for (int i = 0; i < kCountyCount; ++i) {
    const County& c = table[i];
    EXPECT_EQ(c.index, i);
    if (i > 0) {
      EXPECT_LT(table[i - 1].name, c.name) << "out of order at " << i;
    }
    // The id is the lower-case name: asset names are built from it.
    std::string lower(c.name);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_EQ(c.id, lower);
    EXPECT_TRUE(ids.insert(c.id).second);
    EXPECT_GE(c.colourCount, 2);
    EXPECT_LE(c.colourCount, 3);
    // Centres lie on the island.
    EXPECT_GT(c.lat, 51.3f);
    EXPECT_LT(c.lat, 55.5f);
    EXPECT_GT(c.lon, -10.6f);
    EXPECT_LT(c.lon, -5.4f);
  }
}

// Valid indices run from 0 to 31, so 32 is the first one past the end. Ids must match exactly,
// including case.
TEST(Counties, LookupsByIndexAndIdRejectWhatIsNotThere) {
  EXPECT_EQ(CountyAt(5)->name, "Cork");
  EXPECT_EQ(CountyAt(-1), nullptr);
  EXPECT_EQ(CountyAt(32), nullptr);
  EXPECT_EQ(CountyById("kilkenny")->index, 14);
  EXPECT_EQ(CountyById("Kilkenny"), nullptr);
  EXPECT_EQ(CountyById(""), nullptr);
}

TEST(Counties, ColoursComeFromTheTableAndRepeatTheLastPastTheirCount) {
  const County& cork = *CountyAt(5);
  EXPECT_EQ(cork.Colour(0), Rgb(0xD2232A));
  EXPECT_EQ(cork.Colour(1), glm::vec4(1.0f));
  EXPECT_EQ(cork.Colour(2), cork.Colour(1));
  const County& carlow = *CountyAt(2);
  EXPECT_EQ(carlow.Colour(2), Rgb(0xFFD200));
  EXPECT_EQ(Rgb(0x336699), glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
}

TEST(Counties, CoastlineIsAClosedRingAroundTheCentres) {
  const auto coast = Coastline();
  ASSERT_GE(coast.size(), 20u);
  // Every county centre is inside the coastline (even-odd test in lat/lon).
  for (const County& c : Counties()) {
    bool inside = false;
    // Starting j at the last point adds the edge that closes the ring. In each point x is latitude
    // and y longitude. The first comparison passes only if the edge's ends lie on different sides
    // of the county's latitude, so b.x - a.x cannot be zero in the division.
    for (size_t i = 0, j = coast.size() - 1; i < coast.size(); j = i++) {
      const glm::vec2 a = coast[i], b = coast[j];
      if ((a.x > c.lat) != (b.x > c.lat) && c.lon < (b.y - a.y) * (c.lat - a.x) / (b.x - a.x) + a.y)
        inside = !inside;
    }
    EXPECT_TRUE(inside) << c.name;
  }
}

}  // namespace
}  // namespace game::assets
