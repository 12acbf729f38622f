#pragma once
// SDL mouse events as the window would receive them from the left button, for pushing in tests.
#include <SDL.h>

namespace testing_mouse {

// A press (SDL_MOUSEBUTTONDOWN), release (SDL_MOUSEBUTTONUP) or drag (SDL_MOUSEMOTION with the left
// button held) at window pixel (x, y), origin top left as SDL counts.
inline SDL_Event MouseEvent(Uint32 type, int x, int y, Uint32 windowId) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

}  // namespace testing_mouse
