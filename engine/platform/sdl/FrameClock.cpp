#include "engine/platform/sdl/FrameClock.h"

#include <algorithm>

#include <SDL.h>

namespace ft {

FrameClock::FrameClock() : last_(SDL_GetPerformanceCounter()) {}

double FrameClock::Tick(double minFrame, double maxFrame) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  const double spent = double(now - last_) / frequency;
  if (spent < minFrame) {
    SDL_Delay(Uint32((minFrame - spent) * 1000.0));
    now = SDL_GetPerformanceCounter();
  }
  const double dt = std::min(maxFrame, double(now - last_) / frequency);
  last_ = now;
  return dt;
}

}  // namespace ft
