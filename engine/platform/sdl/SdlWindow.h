#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). One window per process.
#include <string>

#include "engine/base/Result.h"

#include <glm/glm.hpp>

struct SDL_Window;

namespace ft {

struct WindowConfig {
  std::string title = "freetaker";
  int width = 540;  // window size in screen points
  int height = 960;
  bool fullscreen = false;  // desktop full screen
  bool resizable = true;
  bool vsync = true;
  bool audio = true;  // open the sound device (the game is silent without one)
  // Where linked shader programs are kept between launches ("": compiled at every launch).
  std::string programFolder;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Opens the window and makes its context current; an Error when no display or no GL 3.3 core
  // context is available.
  Result<void> Open(const WindowConfig& config);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Size of the drawable in pixels (what Screen reports) and pixels per window point.
  glm::ivec2 pixelSize() const;
  glm::vec2 pixelsPerPoint() const;
  bool vsync() const { return vsync_; }
  // Waits for `interval` vertical blanks per swap (0: none); false when the display cannot.
  bool SetSwapInterval(int interval);

  void Present();
  SDL_Window* handle() const { return window_; }
  uint32_t id() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace ft
