#pragma once
// Input backend driven by code (headless runner, tests, bots). Calls made between two frames take
// effect in the next frame; a finger pressed and released before a frame still shows Began in one
// frame and Ended in the next.
#include <deque>
#include <map>
#include <string>

#include "engine/input/Input.h"

namespace ft {

class ScriptedInput : public InputBackend {
 public:
  ScriptedInput(int screenWidth = 1080, int screenHeight = 1920) : width_(screenWidth), height_(screenHeight) {}

  void SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Press(int finger, glm::vec2 position);
  void MoveTo(int finger, glm::vec2 position);
  void Release(int finger);
  void Cancel(int finger);
  // The key reads as pressed in the next frame and released in the one after.
  void PressKey(KeyCode key);
  void Type(const std::string& utf8);
  bool isDown(int finger) const { return fingers_.count(finger) != 0; }

  void Poll(InputFrame& frame) override;

 private:
  struct Finger {
    glm::vec2 position{0.0f};
    glm::vec2 lastReported{0.0f};
    bool beganReported = false;
    bool releaseRequested = false;
    bool cancelRequested = false;
  };
  int width_, height_;
  std::map<int, Finger> fingers_;
  std::deque<KeyCode> keyQueue_;
  std::vector<KeyCode> held_;
  std::string text_;
};

}  // namespace ft
