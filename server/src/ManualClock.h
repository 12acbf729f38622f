#pragma once

#include <atomic>

#include "Clock.h"

namespace freetaker::server {

// A clock that moves only when told to; for tests.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t seconds) : seconds_(seconds) {}
  int64_t NowSeconds() const override { return seconds_.load(); }
  void Set(int64_t seconds) { seconds_.store(seconds); }
  void Advance(int64_t seconds) { seconds_.fetch_add(seconds); }

 private:
  std::atomic<int64_t> seconds_;
};

}  // namespace freetaker::server
