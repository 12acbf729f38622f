#pragma once
// Real frame times for the window's loop, with optional pacing when the display gives no vsync.
#include <cstdint>

namespace ft {

class FrameClock {
 public:
  FrameClock();
  // Sleeps out what is left of `minFrame` seconds since the last tick (0: never sleeps), then returns
  // the seconds since the last tick, at most `maxFrame` (a stall must not fire a burst of physics steps).
  double Tick(double minFrame, double maxFrame);

 private:
  uint64_t last_;
};

}  // namespace ft
