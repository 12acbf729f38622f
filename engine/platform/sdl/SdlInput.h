#pragma once
// Input backend of the window: the mouse acts as finger 0, a touch screen gives every finger, keys
// and typed text come from SDL events. Touch phases are exactly those of ScriptedInput (a finger
// pressed and released between two frames still shows Began, then Ended).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

union SDL_Event;

namespace ft {

class SdlInput : public InputBackend {
 public:
  // Size of the screen in pixels and pixels per window point (mouse positions come in points).
  void SetScreen(int pixelWidth, int pixelHeight, glm::vec2 pixelsPerPoint = glm::vec2(1.0f));
  // Feeds one SDL event (mouse, finger, key, text); others are ignored.
  void HandleEvent(const SDL_Event& event);
  // The window lost the focus: fingers down are cancelled (Canceled next frame) and held keys released,
  // since their up events will go to another window.
  void CancelAll();
  // Starts or stops SDL text input (on while an input field has the focus).
  void WantTextInput(bool wanted);
  bool wantsTextInput() const { return textWanted_; }

  void Poll(InputFrame& frame) override;

  // The key an SDL key code stands for (None for keys the game does not read).
  static KeyCode KeyFromSdl(int32_t sdlKey);

 private:
  glm::vec2 ToPixels(float pointX, float pointY) const;
  int FingerFor(int64_t sdlFinger, bool allocate);
  bool FingerFor0Held() const;  // a touch-screen finger holds touch 0

  ScriptedInput touches_;
  int width_ = 1080, height_ = 1920;
  glm::vec2 pixelsPerPoint_{1.0f};
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;  // SDL finger id -> touch fingerId
  std::vector<KeyCode> down_, up_, held_, releaseNext_;
  std::string text_;
  bool textWanted_ = false;
};

}  // namespace ft
