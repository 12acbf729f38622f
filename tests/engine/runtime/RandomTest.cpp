#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace ft {
namespace {

TEST(Random, FloatRangeReachesBothEndsAndNeverPassesThem) {
  // Seeds whose first draw is the generator's lowest or highest step; the range is one where
  // min + (max - min) * 1 rounds past max.
  constexpr uint32_t kTopSeed = 14784396, kBottomSeed = 68341133;
  constexpr float lo = -79.0681686f, hi = 86.8628845f;
  struct Case {
    uint32_t seed;
    float a, b, expected;
  };
  const Case cases[] = {
      {kTopSeed, lo, hi, hi},
      {kBottomSeed, lo, hi, lo},
      {kTopSeed, hi, lo, hi},  // the ends given the other way round
      {kTopSeed, 2.5f, 2.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seed << " " << c.a << " " << c.b);
    Random::InitState(c.seed);
    EXPECT_EQ(Random::Range(c.a, c.b), c.expected);
  }
  Random::InitState(7);
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Range(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

TEST(Random, WholeNumberRangeExcludesMax) {
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 4), 9);
}

}  // namespace
}  // namespace ft
