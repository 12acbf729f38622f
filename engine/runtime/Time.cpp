#include "engine/runtime/Time.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ft {

TimeState& Time::state() {
  static TimeState s;
  return s;
}

double Time::SecondsAsWritten(double seconds) {
  const float f = static_cast<float>(seconds);
  if (!std::isfinite(seconds) || static_cast<double>(f) != seconds) return seconds;
  // The same few clip lengths and exit times come every frame: the last answers are kept per float.
  struct Answer {
    uint32_t bits = 0;
    bool known = false;
    double meant = 0.0;
  };
  thread_local std::array<Answer, 16> answers;
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  Answer& a = answers[(bits ^ (bits >> 11)) % answers.size()];
  if (a.known && a.bits == bits) return a.meant;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, f);
  double meant = seconds;
  std::from_chars(text, written.ptr, meant);
  a = {bits, true, meant};
  return meant;
}

}  // namespace ft
