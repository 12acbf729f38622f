#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using ft::MipChain;
using ft::MipLevel;

// A picture whose pixel (x, y) has red x, green y, blue 10 * x + y and alpha 200 + x.
std::vector<uint8_t> Ramp(int w, int h) {
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {uint8_t(x), uint8_t(y), uint8_t(10 * x + y), uint8_t(200 + x)});
  return px;
}

TEST(MipChain, EachLevelAveragesTheBlockItCovers) {
  // Blocks of the 4 x 2 ramp: x 0-1 and 2-3, y 0-1 (means rounded to nearest).
  const std::vector<uint8_t> px = Ramp(4, 2);
  const MipLevel half = ft::HalfLevel(px.data(), 4, 2);
  ASSERT_EQ(std::make_pair(half.width, half.height), std::make_pair(2, 1));
  EXPECT_EQ(half.rgba, (std::vector<uint8_t>{1, 1, 6, 201, 3, 1, 26, 203}));
  // Rounding: 0 0 1 1 averages to 1 (0.5 up), 0 0 0 1 to 0.
  const std::vector<uint8_t> two = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
  EXPECT_EQ(ft::HalfLevel(two.data(), 2, 2).rgba, (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(MipChain, ThinAndOddPicturesHalveTheLongSideOnlyDownToTheDeepestLevelAsked) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
    int deepest = 1000;  // the chain stops at this level
  };
  const Case cases[] = {
      {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
      {96, 64, {{48, 32}, {24, 16}, {12, 8}, {6, 4}, {3, 2}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {1, 1, {}},
      {256, 64, {{128, 32}, {64, 16}}, 2},
      {1, 4, {{1, 2}, {1, 1}}, 2},
      {4, 4, {}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> px = Ramp(c.w, c.h);
    std::vector<std::pair<int, int>> sizes;
    for (const MipLevel& m : MipChain(px.data(), c.w, c.h, c.deepest)) {
      sizes.emplace_back(m.width, m.height);
      EXPECT_EQ(m.rgba.size(), size_t(m.width) * m.height * 4);
    }
    EXPECT_EQ(sizes, c.sizes) << c.w << "x" << c.h << " down to level " << c.deepest;
  }
  // A column averages along its length: rows 0-1 and 2-3 of the 1 x 4 ramp.
  const std::vector<uint8_t> column = Ramp(1, 4);
  EXPECT_EQ(ft::HalfLevel(column.data(), 1, 4).rgba, (std::vector<uint8_t>{0, 1, 1, 200, 0, 3, 3, 200}));
}

}  // namespace
