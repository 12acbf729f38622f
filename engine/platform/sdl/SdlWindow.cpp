#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/device/Debug.h"

namespace ft {

namespace {

// SDL falls back to drivers that show nothing when there is no display; a player would get an
// invisible game. They are used only when SDL_VIDEODRIVER asks for them by name.
bool InvisibleDriverNotAskedFor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  return !wanted || !std::strstr(wanted, driver);
}

// Why no display could be had: none named, or the one named could not be opened.
std::string NoDisplayReason() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* named = std::getenv(variable); named && *named)
      return std::string("no display to open the window on (") + variable + "=" + named +
             " cannot be opened)";
  return "no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)";
}

}  // namespace

SdlWindow::~SdlWindow() {
  Close();
}

Result<void> SdlWindow::Open(const WindowConfig& config) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Error{std::string("cannot start the video system: ") + SDL_GetError()};
  if (InvisibleDriverNotAskedFor()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return Error{NoDisplayReason()};
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Mouse clicks must not turn into fake touches, nor touches into fake clicks we would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int width = config.width, height = config.height;
  if (config.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made as large as the screen: with no window manager to honour the full-screen request (a kiosk,
    // a bare X server) the window keeps its size, while SDL reports the screen's.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
      width = screen.w;
      height = screen.h;
    }
  }
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    Error error{std::string("cannot open the window: ") + SDL_GetError()};
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return error;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Error error{std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
    Close();
    return error;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // SDL starts text input with the video system; the game turns it on only while a field wants text.
  SDL_StopTextInput();
  vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  return {};
}

bool SdlWindow::SetSwapInterval(int interval) {
  if (!context_) return false;
  const bool ok = SDL_GL_SetSwapInterval(interval) == 0;
  vsync_ = ok && interval > 0;
  return ok;
}

void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

glm::ivec2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::vec2 SdlWindow::pixelsPerPoint() const {
  if (!window_) return glm::vec2(1.0f);
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return {ww > 0 ? float(pw) / ww : 1.0f, wh > 0 ? float(ph) / wh : 1.0f};
}

void SdlWindow::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

uint32_t SdlWindow::id() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

}  // namespace ft
