/*
 * Reads the system's wall clock as whole seconds since the Unix epoch.
 */
#include "SystemClock.h"

#include <chrono>

namespace freetaker::server {

int64_t SystemClock::NowSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace freetaker::server
