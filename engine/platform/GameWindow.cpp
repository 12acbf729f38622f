/*
 * Ties a window's lifetime to the frame loop that runs in it. Open comes first, then Attach hands
 * the engine the input object and a render hook that leads back to Draw. In each turn PumpEvents
 * applies the game's vertical sync setting and sorts events into window changes and input, the
 * engine's frame draws through the hook, and Present swaps the buffers and picks up the sound
 * device from its worker thread.
 */
#include "engine/platform/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/device/Application.h"
#include "engine/device/Debug.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/platform/sdl/FrameClock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace ft {

GameWindow::GameWindow() = default;

// The worker uses audio_, so it must finish before audio_.Close() runs. A window that never opened
// leaves the URL opener alone.
GameWindow::~GameWindow() {
  Detach();
  if (window_.isOpen()) Application::SetUrlOpener(nullptr);
  if (audioOpening_.valid()) audioOpening_.wait();
  audio_.Close();
  // GL objects go before their context.
  renderers_.Close();
  window_.Close();
}

Result<void> GameWindow::Open(const WindowConfig& config) {
  FT_TRY(window_.Open(config));
  Result<void> built = renderers_.Open(config.programFolder);
  if (!built) {
    window_.Close();
    return built;
  }
  UpdateScreenSize();
  // No device: silent, not an error. Opened beside the first frame, which needs no sound.
  // SDL keeps per-thread data (its error text) for any thread that calls it; a thread SDL did not make
  // must hand that back itself before it ends.
  if (config.audio)
    audioOpening_ = std::async(std::launch::async, [this] {
      const bool opened = audio_.Open();
      SDL_TLSCleanup();
      return opened;
    });
  vsyncAllowed_ = config.vsync;
  // Records the count taken to be in force, so the first ApplyDeviceSettings sets the swap
  // interval only for a different one: with config.vsync on and vSyncCount 1, nothing is called.
  appliedVSyncCount_ = config.vsync ? 1 : 0;
  Application::isFocused = true;
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  return {};
}

void GameWindow::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetInputBackend(&input_);
  engine.renderHook = [this](Scene& s) { Draw(s); };
}

void GameWindow::Detach() {
  if (!engine_) return;
  // The stored pointer is followed only while it is still the current engine; otherwise it is
  // merely forgotten.
  if (Engine::CurrentOrNull() == engine_) {
    engine_->SetInputBackend(nullptr);
    engine_->renderHook = nullptr;
  }
  engine_ = nullptr;
}

void GameWindow::Present() {
  window_.Present();
  // The zero wait only asks whether the worker is done, so a slow device does not hold up the
  // frame. get() empties the future, so valid() is false from then on and Start() runs at most
  // once.
  if (audioOpening_.valid() && audioOpening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
      audioOpening_.get())
    audio_.Start();
}

void GameWindow::UpdateScreenSize() {
  const glm::ivec2 px = window_.pixelSize();
  input_.SetScreen(px.x, px.y, window_.pixelsPerPoint());
}

void GameWindow::ApplyDeviceSettings() {
  // A negative count becomes 0, and a window opened without vsync stays at 0 whatever the game
  // sets.
  const int wanted = vsyncAllowed_ ? std::max(0, Application::vSyncCount) : 0;
  if (wanted != appliedVSyncCount_) {
    appliedVSyncCount_ = wanted;
    window_.SetSwapInterval(wanted);
  }
}

double GameWindow::MinFrameTime() const {
  SDL_DisplayMode mode{};
  const int index = window_.handle() ? SDL_GetWindowDisplayIndex(window_.handle()) : -1;
  // Without a window or a known display mode the rate is 0. The ft:: below is needed because this
  // method hides the free function.
  const int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
  return ft::MinFrameTime(Application::targetFrameRate, window_.vsync(), minimized_, hz);
}

bool GameWindow::HandleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
      return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.CancelAll();
      Application::isFocused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::isFocused = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateScreenSize();
      break;
    default:
      break;
  }
  return true;
}

bool GameWindow::PumpEvents() {
  ApplyDeviceSettings();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // The handler stands left of && so that it runs even after a close request; the other way
        // round, later resize or focus events in the queue would be skipped.
        open = HandleWindowEvent(e.window.event) && open;
        break;
      default:
        input_.HandleEvent(e);
        break;
    }
  }
  return open;
}

void GameWindow::Draw(Scene& scene) {
  const glm::ivec2 px = window_.pixelSize();
  stats_ = renderers_.Draw(scene, px.x, px.y);
}

std::string GameWindow::fontProblem() const {
  return renderers_.fontProblem();
}

std::vector<uint8_t> GameWindow::ReadPixels(int& width, int& height) const {
  const glm::ivec2 px = window_.pixelSize();
  width = px.x;
  height = px.y;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

Result<void> GameWindow::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = ReadPixels(w, h);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
  return WritePng(path, w, h, rgba);
}

}  // namespace ft
