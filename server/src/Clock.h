#pragma once

#include <cstdint>

namespace freetaker::server {

// Wall-clock time in whole seconds since the Unix epoch.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowSeconds() const = 0;
};

}  // namespace freetaker::server
