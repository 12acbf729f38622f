/*
 * Translates SDL events into the calls of DeviceInput, converting positions to pixels counted from
 * the bottom left and SDL key codes to KeyCode. The conversions use the size and scale last given
 * to SetScreen, so it has to be called again whenever either changes.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

namespace ft {

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  KeyCode key;
};

// Several SDL keys may share one KeyCode: both Enter keys give Return, and the Android back button
// acts as Escape.
constexpr KeyEntry kKeys[] = {
    {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},  {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},       {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},    {SDLK_DOWN, KeyCode::DownArrow},
};

}  // namespace

KeyCode SdlInput::KeyFromSdl(int32_t sdlKey) {
  // Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
  // consecutive and in order.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  for (const KeyEntry& e : kKeys)
    if (e.sdl == sdlKey) return e.key;
  return KeyCode::None;
}

void SdlInput::SetScreen(int pixelWidth, int pixelHeight, glm::vec2 pixelsPerPoint) {
  DeviceInput::SetScreen(pixelWidth, pixelHeight);
  pixelsPerPoint_ = pixelsPerPoint;
}

// With a height of 1080 and 2 pixels per point, a y of 10 points becomes 1080 - 20 = 1060.
glm::vec2 SdlInput::ToPixels(float pointX, float pointY) const {
  // SDL counts from the top left; the game from the bottom left.
  return {pointX * pixelsPerPoint_.x, float(height()) - pointY * pixelsPerPoint_.y};
}

glm::vec2 SdlInput::FingerPixels(float fractionX, float fractionY) const {
  // Finger positions are fractions of the window, from its top left.
  return {fractionX * float(width()), (1.0f - fractionY) * float(height())};
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touch screen's own events come as fingers; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 at = ToPixels(float(e.button.x), float(e.button.y));
      e.type == SDL_MOUSEBUTTONDOWN ? MouseDown(at) : MouseUp(at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) MouseMove(ToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      FingerDown(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      FingerMove(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      FingerUp(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // Keys without a mapping are still passed on, as None; held keys arrive again with the
      // repeat flag set.
      KeyDown(KeyFromSdl(e.key.keysym.sym), e.key.repeat != 0);
      break;
    case SDL_KEYUP:
      KeyUp(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      TypeText(e.text.text);
      break;
    default:
      break;
  }
}

void SdlInput::WantTextInput(bool wanted) {
  // Repeated calls with the same value never reach SDL, so this can be called every frame.
  if (wanted == wantsTextInput()) return;
  SetTextWanted(wanted);
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace ft
