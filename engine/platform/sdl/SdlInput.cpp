#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>

#include <SDL.h>

namespace ft {

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  KeyCode key;
};

constexpr KeyEntry kKeys[] = {
    {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},  {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},       {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},    {SDLK_DOWN, KeyCode::DownArrow},
};

bool Contains(const std::vector<KeyCode>& v, KeyCode k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}
void Remove(std::vector<KeyCode>& v, KeyCode k) {
  v.erase(std::remove(v.begin(), v.end(), k), v.end());
}

}  // namespace

KeyCode SdlInput::KeyFromSdl(int32_t sdlKey) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  for (const KeyEntry& e : kKeys)
    if (e.sdl == sdlKey) return e.key;
  return KeyCode::None;
}

void SdlInput::SetScreen(int pixelWidth, int pixelHeight, glm::vec2 pixelsPerPoint) {
  width_ = std::max(1, pixelWidth);
  height_ = std::max(1, pixelHeight);
  pixelsPerPoint_ = pixelsPerPoint;
  touches_.SetScreen(width_, height_);
}

glm::vec2 SdlInput::ToPixels(float pointX, float pointY) const {
  // SDL counts from the top left; the game from the bottom left.
  return {pointX * pixelsPerPoint_.x, float(height_) - pointY * pixelsPerPoint_.y};
}

int SdlInput::FingerFor(int64_t sdlFinger, bool allocate) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest id not held by the mouse or another finger, as touch screens number fingers.
  int id = 0;
  auto taken = [&](int n) {
    if (n == 0 && mouseDown_) return true;
    if (touches_.isDown(n)) return true;  // released but its Ended not reported yet
    for (auto& [sdl, f] : fingers_)
      if (f == n) return true;
    return false;
  };
  while (taken(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

bool SdlInput::FingerFor0Held() const {
  for (auto& [sdl, id] : fingers_)
    if (id == 0) return true;
  return false;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      // A finger on the touch screen already is touch 0: the mouse must not take its touch over.
      if (FingerFor0Held()) break;
      mouseDown_ = true;
      touches_.Press(0, ToPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touches_.MoveTo(0, ToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      touches_.MoveTo(0, ToPixels(float(e.button.x), float(e.button.y)));
      touches_.Release(0);
      mouseDown_ = false;
      break;
    case SDL_FINGERDOWN: {
      const int id = FingerFor(e.tfinger.fingerId, true);
      // Finger positions are fractions of the window, from its top left.
      touches_.Press(id, {e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
      break;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerFor(e.tfinger.fingerId, false);
      if (id >= 0) touches_.MoveTo(id, {e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerFor(e.tfinger.fingerId, false);
      if (id < 0) break;
      touches_.MoveTo(id, {e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_});
      touches_.Release(id);
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN: {
      const KeyCode k = KeyFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None || e.key.repeat || Contains(held_, k)) break;
      down_.push_back(k);
      held_.push_back(k);
      break;
    }
    case SDL_KEYUP: {
      const KeyCode k = KeyFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None || !Contains(held_, k)) break;
      // A key pressed and released between two frames still reads as held for one frame.
      if (Contains(down_, k)) {
        if (!Contains(releaseNext_, k)) releaseNext_.push_back(k);
      } else {
        up_.push_back(k);
        Remove(held_, k);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (textWanted_) text_ += e.text.text;
      break;
    default:
      break;
  }
}

void SdlInput::CancelAll() {
  if (mouseDown_) touches_.Cancel(0);
  mouseDown_ = false;
  for (auto& [sdl, id] : fingers_) touches_.Cancel(id);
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

void SdlInput::WantTextInput(bool wanted) {
  if (wanted == textWanted_) return;
  textWanted_ = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlInput::Poll(InputFrame& frame) {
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
