/*
 * Gives users of Clock the machine's real time in seconds.
 */
#pragma once

#include "Clock.h"

namespace freetaker::server {

class SystemClock : public Clock {
 public:
  int64_t NowSeconds() const override;
};

}  // namespace freetaker::server
