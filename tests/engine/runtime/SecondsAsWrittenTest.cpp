// Time::SecondsAsWritten keeps its last answers per float: asked again, and asked for many floats that
// share its slots, it must answer what the float's shortest written form reads as.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/runtime/Time.h"

namespace ft {
namespace {

double Written(float f) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, f);
  double meant = 0.0;
  std::from_chars(text, end.ptr, meant);
  return meant;
}

TEST(SecondsAsWritten, AnswersAreTheWrittenValueWhateverWasAskedBefore) {
  std::vector<float> floats = {0.1f, 1.5f, 0.35f, 2.0f / 3.0f, 1e-7f, 0.0f, -0.0f, -0.25f};
  for (int i = 1; i <= 200; ++i) floats.push_back(static_cast<float>(i) * 0.037f);
  for (int round = 0; round < 3; ++round)
    for (float f : floats) {
      const double got = Time::SecondsAsWritten(f);
      ASSERT_EQ(got, Written(f)) << f << " in round " << round;
      ASSERT_EQ(std::signbit(got), std::signbit(f)) << f;
    }
  EXPECT_EQ(Time::SecondsAsWritten(0.1f), 0.1);
  const double notAFloat = 0.1;  // not exactly a float: returned as it is
  EXPECT_EQ(Time::SecondsAsWritten(notAFloat), notAFloat);
  EXPECT_TRUE(std::isinf(Time::SecondsAsWritten(INFINITY)));
}

}  // namespace
}  // namespace ft
