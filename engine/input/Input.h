#pragma once
// Touches, keys and the screen size of the current frame, as the game reads them.
// Positions are pixels with the origin at the bottom left of the screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ft {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
  Count
};

// What an input backend reports for one frame.
struct InputFrame {
  std::vector<Touch> touches;
  std::vector<KeyCode> keysDown;  // pressed this frame
  std::vector<KeyCode> keysUp;    // released this frame
  std::vector<KeyCode> keysHeld;  // held (including those pressed this frame)
  std::string_view textTyped() const { return text; }
  std::string text;  // text entered this frame (UTF-8)
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// Where a frame's input comes from: the window (SDL) or a script (headless).
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Fills `frame` for the frame about to run.
  virtual void Poll(InputFrame& frame) = 0;
};

struct Input {
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  static const std::string& inputString();

  static InputFrame& frame();  // the current frame's input (the engine fills it)
};

struct Screen {
  static int width() { return Input::frame().screenWidth; }
  static int height() { return Input::frame().screenHeight; }
};

}  // namespace ft
