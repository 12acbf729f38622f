#include "engine/input/DeviceInput.h"

#include <algorithm>

namespace ft {

namespace {

bool Contains(const std::vector<KeyCode>& v, KeyCode k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}
void Remove(std::vector<KeyCode>& v, KeyCode k) {
  v.erase(std::remove(v.begin(), v.end(), k), v.end());
}

}  // namespace

void DeviceInput::SetScreen(int pixelWidth, int pixelHeight) {
  width_ = std::max(1, pixelWidth);
  height_ = std::max(1, pixelHeight);
  touches_.SetScreen(width_, height_);
}

int DeviceInput::FingerFor(int64_t deviceFinger, bool allocate) {
  auto it = fingers_.find(deviceFinger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest id not held by the mouse or another finger, as touch screens number fingers.
  int id = 0;
  auto taken = [&](int n) {
    if (n == 0 && mouseDown_) return true;
    if (touches_.isDown(n)) return true;  // released but its Ended not reported yet
    for (auto& [device, f] : fingers_)
      if (f == n) return true;
    return false;
  };
  while (taken(id)) ++id;
  fingers_[deviceFinger] = id;
  return id;
}

bool DeviceInput::FingerFor0Held() const {
  for (auto& [device, id] : fingers_)
    if (id == 0) return true;
  return false;
}

void DeviceInput::MouseDown(glm::vec2 pixels) {
  // A finger on the touch screen already is touch 0: the mouse must not take its touch over.
  if (mouseDown_ || FingerFor0Held()) return;
  mouseDown_ = true;
  touches_.Press(0, pixels);
}

void DeviceInput::MouseMove(glm::vec2 pixels) {
  if (mouseDown_) touches_.MoveTo(0, pixels);
}

void DeviceInput::MouseUp(glm::vec2 pixels) {
  if (!mouseDown_) return;
  touches_.MoveTo(0, pixels);
  touches_.Release(0);
  mouseDown_ = false;
}

void DeviceInput::FingerDown(int64_t deviceFinger, glm::vec2 pixels) {
  touches_.Press(FingerFor(deviceFinger, true), pixels);
}

void DeviceInput::FingerMove(int64_t deviceFinger, glm::vec2 pixels) {
  const int id = FingerFor(deviceFinger, false);
  if (id >= 0) touches_.MoveTo(id, pixels);
}

void DeviceInput::FingerUp(int64_t deviceFinger, glm::vec2 pixels) {
  const int id = FingerFor(deviceFinger, false);
  if (id < 0) return;
  touches_.MoveTo(id, pixels);
  touches_.Release(id);
  fingers_.erase(deviceFinger);
}

void DeviceInput::FingerCancel(int64_t deviceFinger) {
  const int id = FingerFor(deviceFinger, false);
  if (id < 0) return;
  touches_.Cancel(id);
  fingers_.erase(deviceFinger);
}

void DeviceInput::KeyDown(KeyCode k, bool repeat) {
  if (k == KeyCode::None || repeat || Contains(held_, k)) return;
  down_.push_back(k);
  held_.push_back(k);
}

void DeviceInput::KeyUp(KeyCode k) {
  if (k == KeyCode::None || !Contains(held_, k)) return;
  // A key pressed and released between two frames still reads as held for one frame.
  if (Contains(down_, k)) {
    if (!Contains(releaseNext_, k)) releaseNext_.push_back(k);
  } else {
    up_.push_back(k);
    Remove(held_, k);
  }
}

void DeviceInput::TypeText(const std::string& utf8) {
  if (textWanted_) text_ += utf8;
}

void DeviceInput::CancelAll() {
  if (mouseDown_) touches_.Cancel(0);
  mouseDown_ = false;
  for (auto& [device, id] : fingers_) touches_.Cancel(id);
  fingers_.clear();
  // Keys pressed this frame still read as held once, like a quick tap.
  std::vector<KeyCode> keep;
  for (KeyCode k : held_) {
    if (Contains(down_, k)) {
      keep.push_back(k);
      if (!Contains(releaseNext_, k)) releaseNext_.push_back(k);
    } else {
      up_.push_back(k);
    }
  }
  held_ = std::move(keep);
}

void DeviceInput::Poll(InputFrame& frame) {
  touches_.Poll(frame);  // touches, screen size; its key and text fields are replaced below
  frame.keysDown = down_;
  frame.keysUp = up_;
  frame.keysHeld = held_;
  frame.text = std::move(text_);
  text_.clear();
  down_.clear();
  up_.clear();
  for (KeyCode k : releaseNext_) {
    up_.push_back(k);
    Remove(held_, k);
  }
  releaseNext_.clear();
}

}  // namespace ft
