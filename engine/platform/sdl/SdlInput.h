#pragma once
// Input backend of the SDL window: its mouse, finger, key and text events fed to DeviceInput.
#include <cstdint>

#include "engine/input/DeviceInput.h"

union SDL_Event;

namespace ft {

class SdlInput : public DeviceInput {
 public:
  // Size of the screen in pixels and pixels per window point (mouse positions come in points).
  void SetScreen(int pixelWidth, int pixelHeight, glm::vec2 pixelsPerPoint = glm::vec2(1.0f));
  // Feeds one SDL event (mouse, finger, key, text); others are ignored.
  void HandleEvent(const SDL_Event& event);
  // Starts or stops SDL text input (on while an input field has the focus).
  void WantTextInput(bool wanted);

  // The key an SDL key code stands for (None for keys the game does not read).
  static KeyCode KeyFromSdl(int32_t sdlKey);

 private:
  glm::vec2 ToPixels(float pointX, float pointY) const;
  glm::vec2 FingerPixels(float fractionX, float fractionY) const;

  glm::vec2 pixelsPerPoint_{1.0f};
};

}  // namespace ft
