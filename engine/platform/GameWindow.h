#pragma once
// Everything the game needs of a real window, in one piece: the SDL window with its GL context,
// the SDL input backend, the scene and interface renderers and the sound device. The windowed main,
// the window tests and the frame-rate benchmark drive an engine through it.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

#include "engine/platform/gl/GlRenderers.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace ft {

class Engine;
class Scene;

class GameWindow {
 public:
  GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Opens the window and builds the renderers; an Error when no display or GL 3.3 is there.
  Result<void> Open(const WindowConfig& config);
  // Makes the engine read this window's input and draw through Draw() at the end of each frame.
  void Attach(Engine& engine);
  void Detach();

  // Handles the window's pending events; false once the player has closed the window.
  bool PumpEvents();
  // Draws the scene, 3D then interface, into the back buffer.
  void Draw(Scene& scene);
  // Shows the back buffer; once the sound device (opened beside the first frames) is ready, starts it.
  void Present();
  // The back buffer's pixels, rows bottom to top (call after Draw, before Present).
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;
  // Writes the back buffer as a PNG (call after Draw, before Present).
  Result<void> SaveScreenshot(const std::string& path) const;

  // Whether the renderer keeps the still part of the picture between frames (see GlRenderers).
  void SetFrameCache(bool on) { renderers_.SetFrameCache(on); }
  SdlInput& input() { return input_; }
  SdlAudioDevice& audio() { return audio_; }
  SdlWindow& window() { return window_; }
  glm::ivec2 pixelSize() const { return window_.pixelSize(); }
  const RenderStats& lastStats() const { return stats_; }
  // The shader programs built since Open: how many were compiled and how many loaded from their binaries.
  const ProgramCache* programs() const { return renderers_.programs(); }
  // Why the interface draws no text ("" when its font opened): for the player to read.
  std::string fontProblem() const;
  // Seconds the loop should let each frame take at least: the game's Application::targetFrameRate
  // (60 when it asks for none), or a little under the display's period while vertical sync paces it.
  double MinFrameTime() const;
  // Minimized or hidden: nothing is shown (the loop should not spin on a swap that does not wait).
  bool minimized() const { return minimized_; }

 private:
  void UpdateScreenSize();
  void ApplyDeviceSettings();
  // One window event; false when it asks to close the window.
  bool HandleWindowEvent(uint8_t event);

  SdlWindow window_;
  SdlInput input_;
  SdlAudioDevice audio_;
  std::future<bool> audioOpening_;  // the device's Open() on a worker, until Present() starts it
  GlRenderers renderers_;
  Engine* engine_ = nullptr;
  RenderStats stats_;
  bool minimized_ = false;
  bool vsyncAllowed_ = true;  // WindowConfig::vsync
  int appliedVSyncCount_ = -1;
};

}  // namespace ft
