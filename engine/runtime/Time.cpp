#include "engine/runtime/Time.h"

#include <charconv>
#include <cmath>

namespace ft {

TimeState& Time::state() {
  static TimeState s;
  return s;
}

double Time::SecondsAsWritten(double seconds) {
  const float f = static_cast<float>(seconds);
  if (!std::isfinite(seconds) || static_cast<double>(f) != seconds) return seconds;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, f);
  double meant = seconds;
  std::from_chars(text, written.ptr, meant);
  return meant;
}

}  // namespace ft
