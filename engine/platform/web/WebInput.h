#pragma once
// Input backend of the browser page: the canvas's touch events (every finger) and mouse events (the
// mouse as finger 0), and the window's keys, fed to DeviceInput. Positions come in CSS pixels of
// the canvas and are scaled to its drawing-buffer pixels.
#include <string>

#include "engine/input/DeviceInput.h"

namespace ft {

class WebInput : public DeviceInput {
 public:
  // Starts listening on the canvas named by `canvasSelector` ("#canvas") and on the window.
  void Listen(const std::string& canvasSelector);
  void StopListening();
  // The canvas's drawing-buffer size and how many of its pixels make one CSS pixel.
  void SetScreen(int pixelWidth, int pixelHeight, float pixelsPerCssPixel);
  // Pixels with the origin bottom left from CSS pixels with the origin top left.
  glm::vec2 ToPixels(long cssX, long cssY) const;

  // The key a browser's key name ("a", "Enter", "ArrowUp") stands for.
  static KeyCode KeyFromWeb(const std::string& key);

 private:
  std::string canvas_;
  float scale_ = 1.0f;
};

}  // namespace ft
