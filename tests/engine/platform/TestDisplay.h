#pragma once
// A display for window tests: a private Xvfb started once for the test program (and stopped at its
// exit), so that no other test's window comes between; the one in DISPLAY only when Xvfb cannot be
// started. Tests skip when neither is available.
#include <string>

namespace testing_display {

// True when a display is usable; otherwise `why` says what is missing.
bool EnsureDisplay(std::string& why);

}  // namespace testing_display

#define REQUIRE_DISPLAY()                                            \
  do {                                                               \
    std::string why_;                                                \
    if (!testing_display::EnsureDisplay(why_)) GTEST_SKIP() << why_; \
  } while (0)
