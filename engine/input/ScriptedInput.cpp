/*
 * Turns scripted calls into per-frame input. Press, MoveTo, Release and Cancel only edit the
 * stored finger, and PressKey and Type only queue; Poll then reports one phase per finger, at most
 * one new key and all the text gathered so far.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace ft {

void ScriptedInput::Press(int finger, glm::vec2 position) {
  Finger f;
  f.position = position;
  f.lastReported = position;
  // Pressing a finger that is already down replaces its state, so it reports Began again; requests
  // for an unknown finger are ignored.
  fingers_[finger] = f;
}

void ScriptedInput::MoveTo(int finger, glm::vec2 position) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) it->second.position = position;
}

void ScriptedInput::Release(int finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) it->second.releaseRequested = true;
}

void ScriptedInput::Cancel(int finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) it->second.cancelRequested = true;
}

void ScriptedInput::PressKey(KeyCode key) { keyQueue_.push_back(key); }
void ScriptedInput::Type(const std::string& utf8) { text_ += utf8; }

void ScriptedInput::Poll(InputFrame& frame) {
  frame.touches.clear();
  frame.keysDown.clear();
  frame.keysUp.clear();
  frame.text.clear();
  frame.screenWidth = width_;
  frame.screenHeight = height_;

  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    Touch t;
    t.fingerId = it->first;
    t.position = f.position;
    t.deltaPosition = f.position - f.lastReported;
    bool remove = false;
    if (!f.beganReported) {
      t.phase = TouchPhase::Began;
      // A MoveTo before the first report only shifts where the touch begins, so there is no delta
      // yet.
      t.deltaPosition = glm::vec2(0.0f);
      f.beganReported = true;
    } else if (f.cancelRequested) {
      t.phase = TouchPhase::Canceled;
      remove = true;
    } else if (f.releaseRequested) {
      t.phase = TouchPhase::Ended;
      remove = true;
    } else if (f.position != f.lastReported) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    f.lastReported = f.position;
    frame.touches.push_back(t);
    it = remove ? fingers_.erase(it) : std::next(it);
  }

  // Keys held last frame are released now; one queued key goes down per frame.
  frame.keysUp = held_;
  // With A and B queued, the first frame has A down, the second A up and B down, the third B up.
  held_.clear();
  if (!keyQueue_.empty()) {
    held_.push_back(keyQueue_.front());
    keyQueue_.pop_front();
  }
  frame.keysDown = held_;
  frame.keysHeld = held_;
  frame.text = std::move(text_);
  // A moved-from string has unspecified content, so it is emptied explicitly.
  text_.clear();
}

}  // namespace ft
