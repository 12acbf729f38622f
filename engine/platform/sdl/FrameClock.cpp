/*
 * Chooses a minimum frame length and measures the time between ticks, sleeping first when a tick
 * comes early.
 */
#include "engine/platform/sdl/FrameClock.h"

#include <algorithm>

#include <SDL.h>

namespace ft {

double MinFrameTime(int targetFrameRate, bool vsync, bool minimized, int refreshHz) {
  if (targetFrameRate > 0) return 1.0 / targetFrameRate;
  if (!vsync || minimized) return 1.0 / 60.0;
  return 0.9 / (refreshHz > 0 ? refreshHz : 60);
}

FrameClock::FrameClock() : last_(SDL_GetPerformanceCounter()) {}

double FrameClock::Tick(double minFrame, double maxFrame) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  const double spent = double(now - last_) / frequency;
  if (spent < minFrame) {
    // The cast drops the fraction of a millisecond, 6.67 becoming 6, so the clock is read again to
    // measure the time really spent.
    SDL_Delay(Uint32((minFrame - spent) * 1000.0));
    now = SDL_GetPerformanceCounter();
  }
  const double dt = std::min(maxFrame, double(now - last_) / frequency);
  last_ = now;
  return dt;
}

}  // namespace ft
