#pragma once
// Everything the game needs of a browser page, in one piece: the canvas with its WebGL 2 context
// sized to the screen's own pixels (device pixel ratio, resizes and turns of the phone followed),
// the page's input and sound, the scene and interface renderers, and the page's visibility (hidden:
// the preferences are written at once and the sound stops).
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Result.h"
#include "engine/platform/gl/GlRenderers.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/platform/web/WebInput.h"

namespace ft {

class Engine;
class Scene;

class WebWindow {
 public:
  WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;
  ~WebWindow();

  // Makes the WebGL 2 context on the canvas; fails when the browser has none.
  Result<void> Open(const std::string& canvasSelector);
  void Attach(Engine& engine);
  void Detach();

  // Follows the canvas's shown size (call once a frame: resizes and turns come as events too).
  void UpdateSize();
  void Draw(Scene& scene);

  WebInput& input() { return input_; }
  glm::ivec2 pixelSize() const { return size_; }
  std::string fontProblem() const;
  bool hidden() const { return hidden_; }
  // Called when the page is hidden (true) or shown again (false), after the window's own handling.
  std::function<void(bool hidden)> onHidden;

  void SetHidden(bool hidden);

 private:
  std::string canvas_;
  int context_ = 0;
  glm::ivec2 size_{1, 1};
  WebInput input_;
  WebAudioDevice audio_;
  GlRenderers renderers_;
  Engine* engine_ = nullptr;
  bool hidden_ = false;
};

}  // namespace ft
