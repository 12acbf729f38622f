#pragma once
// Drives an engine frame by frame with scripted input: the runner, scenario tests and bots use it.
// Gestures step the frames they take (a tap is a Began frame and an Ended frame). Headless it owns its
// engine; a window can lend its own, with a frame function that draws and shows each frame.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Result.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace ft {

class Harness {
 public:
  explicit Harness(EngineConfig config = {});
  // Drives `engine` (not owned; its input must be its scripted backend). `frame` runs one frame of the
  // given seconds and returns false once nothing can be shown any more (the window was closed); later
  // frames are then skipped. `screenshot` writes what is shown now as a PNG.
  using FrameFunction = std::function<bool(double dt)>;
  using ScreenshotFunction = std::function<Result<void>(const std::string& path)>;
  Harness(Engine& engine, FrameFunction frame, ScreenshotFunction screenshot);
  ~Harness();

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  PrefStore& prefs() { return engine_->prefs(); }
  ScriptedInput& input() { return engine_->scriptedInput(); }

  void SetFrameRate(double fps);
  double frameTime() const { return dt_; }
  // Headless, frames run as fast as they can. Paced, each frame waits until as much real time has passed
  // as game time since pacing began, so that game time keeps step with other processes' clocks (two
  // players of one match). A frame late on real time is not waited for: later frames catch up.
  void PaceToRealTime(bool on);
  // Called after every frame (nullptr: nothing), for watching what the frames change.
  void OnFrame(std::function<void()> observer) { observer_ = std::move(observer); }
  // Loads a registered scene at once; false (and nothing changes) when no scene has that name.
  bool Load(const std::string& scene);

  void Frames(int n);
  // Steps whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds);
  // Steps frames until `done()` holds (checked after each frame) or `maxSeconds` of real time pass.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

  void Press(Vector2 px, int finger = 0);
  void Move(Vector2 px, int finger = 0);
  void Release(int finger = 0);
  void Tap(Vector2 px, int finger = 0);
  // Press at `from`, move linearly to `to` over `seconds` (one Moved frame at least), release.
  void Swipe(Vector2 from, Vector2 to, double seconds, int finger = 0);
  void Key(KeyCode key);
  void Type(const std::string& text);

  // Clicks the button of the active object with that name (as a player's tap would) in one frame, at the
  // point where a tap's click runs; false (and no frame) when there is none, it is inactive or not
  // interactable.
  bool PressButton(const std::string& objectName);
  // The text of the named object's label ("" when there is none).
  std::string LabelText(const std::string& objectName) const;
  // Writes what the window shows as a PNG; headless an Error, since nothing is drawn.
  Result<void> Screenshot(const std::string& path);
  // The window was closed: frames are no longer run.
  bool closed() const { return closed_; }

 private:
  void Step();

  std::unique_ptr<Engine> owned_;
  Engine* engine_;
  FrameFunction frame_;
  ScreenshotFunction screenshot_;
  double dt_ = 1.0 / 60.0;
  bool closed_ = false;
  bool paced_ = false;
  std::chrono::steady_clock::time_point pacedSince_;
  double pacedGameSeconds_ = 0.0;
  std::function<void()> observer_;
};

// Key names of scripts and flags ("r", "escape", "space", "a".."z", "0".."9"); None when unknown.
KeyCode KeyFromName(const std::string& name);

}  // namespace ft
