#pragma once
// Input of a real device, whatever reports it (SDL on the desktop, the browser's events): the mouse
// acts as finger 0, a touch screen gives every finger the lowest free id, keys and typed text are
// collected between frames. Touch phases are exactly those of ScriptedInput (a finger pressed and
// released between two frames still shows Began, then Ended). Positions are pixels, origin bottom left.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace ft {

class DeviceInput : public InputBackend {
 public:
  void SetScreen(int pixelWidth, int pixelHeight);
  int width() const { return width_; }
  int height() const { return height_; }

  // The left mouse button; ignored while a touch-screen finger holds touch 0.
  void MouseDown(glm::vec2 pixels);
  void MouseMove(glm::vec2 pixels);
  void MouseUp(glm::vec2 pixels);
  // A touch-screen finger by the device's own id.
  void FingerDown(int64_t deviceFinger, glm::vec2 pixels);
  void FingerMove(int64_t deviceFinger, glm::vec2 pixels);
  void FingerUp(int64_t deviceFinger, glm::vec2 pixels);
  // The device lost a finger without its release (the browser cancelled the touch).
  void FingerCancel(int64_t deviceFinger);
  void KeyDown(KeyCode key, bool repeat);
  void KeyUp(KeyCode key);
  void TypeText(const std::string& utf8);  // kept only while text input is wanted

  // The window lost the focus: fingers down are cancelled (Canceled next frame) and held keys released,
  // since their up events will go elsewhere.
  void CancelAll();
  void SetTextWanted(bool wanted) { textWanted_ = wanted; }
  bool wantsTextInput() const { return textWanted_; }

  void Poll(InputFrame& frame) override;

 private:
  int FingerFor(int64_t deviceFinger, bool allocate);
  bool FingerFor0Held() const;  // a touch-screen finger holds touch 0

  ScriptedInput touches_;
  int width_ = 1080, height_ = 1920;
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;  // device finger id -> touch fingerId
  std::vector<KeyCode> down_, up_, held_, releaseNext_;
  std::string text_;
  bool textWanted_ = false;
};

}  // namespace ft
