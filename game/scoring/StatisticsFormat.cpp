/*
 * Turns raw counts and seconds into the figures and texts of the statistics scene. ScoreRate
 * rounds through RoundRateToTenth, and PlayTime pads the parts that SplitPlayTime returns.
 */
#include "game/scoring/StatisticsFormat.h"

#include <charconv>
#include <cmath>

namespace game {

float RoundRateToTenth(float rate) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return std::nearbyint(rate * 10.0f) / 10.0f;
}

float ScoreRate(int points, int shots) {
  if (shots == 0) return 0.0f;
  // 2 points from 3 shots give about 66.667, which the rounding turns into 667 tenths, or 66.7.
  const float r = static_cast<float>(points) / static_cast<float>(shots) * 100.0f;
  return RoundRateToTenth(r);
}

std::string PlainDecimal(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

HoursMinutesSeconds SplitPlayTime(float seconds) {
  // Finiteness is tested first because converting NaN or infinity to an integer is undefined. The
  // cast drops the fraction: 3725.9 becomes 3725, split into 1, 2 and 5.
  const long long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
  return {static_cast<int>(total / 3600), static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60)};
}

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string PlayTime(float seconds) {
  const HoursMinutesSeconds t = SplitPlayTime(seconds);
  return std::to_string(t.hours) + ":" + TwoDigits(t.minutes) + ":" + TwoDigits(t.seconds);
}

}  // namespace game
