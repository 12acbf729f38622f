#pragma once
// Real frame times for the window's loop, with optional pacing when the display gives no vsync.
#include <cstdint>

namespace ft {

// Seconds a frame should take at least: 1 / `targetFrameRate` when the game asks for one (> 0); else
// 1/60 without vertical sync or while minimized; under vertical sync a little under the display's
// period (`refreshHz`, 60 when unknown), since some drivers take a swap interval and never wait.
double MinFrameTime(int targetFrameRate, bool vsync, bool minimized, int refreshHz);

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
