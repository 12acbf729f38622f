/*
 * Runs frames on an engine, its own or a borrowed one, and turns gestures into input changes
 * followed by frames. Frames go through Step(), which runs one, waits for real time when paced,
 * then calls the observer. Input is set before stepping because the engine polls it at the start
 * of a frame. Once the frame function returns false the harness is closed, and the stepping
 * methods run no more frames.
 */
#include "engine/runtime/Harness.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ft {

namespace {
// A whole number of frames, within what an int holds (NaN and negatives count none).
int FrameCount(double frames) {
  // Capped before the cast, since casting a double that an int cannot hold is undefined; NaN fails
  // the comparison.
  return frames > 0.0 ? static_cast<int>(std::min(frames, double(std::numeric_limits<int>::max()))) : 0;
}
}  // namespace

Harness::Harness(EngineConfig config)
    : owned_(std::make_unique<Engine>(std::move(config))), engine_(owned_.get()) {}
Harness::Harness(Engine& engine, FrameFunction frame, ScreenshotFunction screenshot)
    : engine_(&engine), frame_(std::move(frame)), screenshot_(std::move(screenshot)) {}
Harness::~Harness() = default;

void Harness::Step() {
  if (closed_) return;
  if (!frame_) {
    engine_->Step(dt_);
  } else if (!frame_(dt_)) {
    // This last frame still reaches the pacing and the observer below.
    closed_ = true;
  }
  if (paced_) {
    pacedGameSeconds_ += dt_;
    // The deadline counts from when pacing began, not from the last frame, so small oversleeps do
    // not add up: at 0.02 s a frame, frame 50 waits until 1 s after the start.
    std::this_thread::sleep_until(pacedSince_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(pacedGameSeconds_)));
  }
  if (observer_) observer_();
}

void Harness::PaceToRealTime(bool on) {
  paced_ = on;
  pacedSince_ = std::chrono::steady_clock::now();
  pacedGameSeconds_ = 0.0;
}

Result<void> Harness::Screenshot(const std::string& path) {
  if (!screenshot_)
    return Error{"screenshot needs the window: nothing is drawn headless (run without --headless)"};
  return screenshot_(path);
}

void Harness::SetFrameRate(double fps) {
  // Rates below 1 count as 1, which keeps the frame time finite at 0 and at most one second.
  dt_ = 1.0 / std::max(1.0, fps);
}

bool Harness::Load(const std::string& scene) {
  // Checked first because the engine asserts on an unknown name.
  if (!SceneManager::Exists(scene)) return false;
  engine_->LoadScene(scene);
  return true;
}

void Harness::Frames(int n) {
  for (int i = 0; i < n && !closed_; ++i) Step();
}

void Harness::Seconds(double seconds) {
  // Rounds up to whole frames; the 1e-9 keeps division noise from adding one, so 0.1 s at 60
  // frames a second is 6 frames even if the quotient lands a hair above 6.
  Frames(FrameCount(std::ceil(seconds / dt_ - 1e-9)));
}

// The condition is not checked before the first frame, so one that already holds still costs a
// frame, unless the time allows none or the harness is closed.
bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const int n = FrameCount(std::ceil(maxSeconds / dt_));
  for (int i = 0; i < n && !closed_; ++i) {
    Step();
    if (done()) return true;
  }
  return done();
}

void Harness::Press(Vector2 px, int finger) {
  input().Press(finger, px);
  Frames(1);
}

void Harness::Move(Vector2 px, int finger) {
  input().MoveTo(finger, px);
  Frames(1);
}

void Harness::Release(int finger) {
  input().Release(finger);
  Frames(1);
}

void Harness::Tap(Vector2 px, int finger) {
  Press(px, finger);
  Release(finger);
}

void Harness::Swipe(Vector2 from, Vector2 to, double seconds, int finger) {
  Press(from, finger);
  const int steps = std::max(1, FrameCount(std::round(seconds / dt_)));
  // Counting from 1 to `steps` makes the last move land on `to`. At 60 frames a second a 0.1 s
  // swipe has 6 moves, 8 frames with the press and release.
  for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps), finger);
  Release(finger);
}

void Harness::Key(KeyCode key) {
  input().PressKey(key);
  Frames(2);  // down, then up
}

void Harness::Type(const std::string& text) {
  input().Type(text);
  Frames(1);
}

bool Harness::PressButton(const std::string& objectName) {
  GameObject* o = scene().Find(objectName);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->interactable || !b->isActiveAndEnabled()) return false;
  // The click runs inside the frame, where a tap's would: a scene it loads is switched to at the frame's end.
  engine_->QueueInterfaceAction([button = Ref<Button>(b)] {
    // Checked again because start hooks and physics steps run earlier in the same frame and may
    // have changed the button since it was queued.
    if (button && button->isActiveAndEnabled()) button->Click();
  });
  Frames(1);
  return true;
}

std::string Harness::LabelText(const std::string& objectName) const {
  GameObject* o = engine_->scene().Find(objectName, true);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}

KeyCode KeyFromName(const std::string& raw) {
  std::string n = raw;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, KeyCode> named[] = {
      {"space", KeyCode::Space},   {"return", KeyCode::Return},  {"enter", KeyCode::Return},
      {"escape", KeyCode::Escape}, {"back", KeyCode::Escape},    {"backspace", KeyCode::Backspace},
      {"tab", KeyCode::Tab},       {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
      {"up", KeyCode::UpArrow},    {"down", KeyCode::DownArrow},
  };
  for (auto& [name, key] : named)
    if (n == name) return key;
  // Letters and digits are offsets from A and Alpha0, so KeyCode must keep each run consecutive:
  // "c" is A + 2.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  return KeyCode::None;
}

}  // namespace ft
