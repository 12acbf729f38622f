/*
 * Turns the browser's touch, mouse and key events into DeviceInput calls. Listen registers the
 * three static handlers with the object as their user data, and each handler casts it back and
 * forwards the event. Touch and mouse positions pass through ToPixels, which relies on the size
 * and scale last given to SetScreen, so that has to be called before positions are right.
 * StopListening must run before the object goes away, because the browser keeps its address.
 */
#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

namespace ft {

namespace {

struct KeyEntry {
  const char* web;
  KeyCode key;
};

constexpr KeyEntry kKeys[] = {
    {" ", KeyCode::Space},
    {"Enter", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow},
    {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},
};

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto* in = static_cast<WebInput*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not cause this event. With two fingers down and one
    // moving, only the moving one is passed on.
    if (!t.isChanged) continue;
    const glm::vec2 at = in->ToPixels(t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        in->FingerDown(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        in->FingerMove(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        in->FingerUp(t.identifier, at);
        break;
      default:
        in->FingerCancel(t.identifier);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto* in = static_cast<WebInput*>(self);
  const glm::vec2 at = in->ToPixels(e->targetX, e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button == 0) in->MouseDown(at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button == 0) in->MouseUp(at);
      break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // The mouse callbacks sit on the canvas, so a release outside it would never arrive. Leaving
      // the canvas therefore ends the press.
      in->MouseUp(at);
      break;
    default:
      in->MouseMove(at);
      break;
  }
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto* in = static_cast<WebInput*>(self);
  const KeyCode k = WebInput::KeyFromWeb(e->key);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    in->KeyDown(k, e->repeat);
    // A key that names one character types it (the browser's key names are longer for the others).
    const std::string key = e->key;
    // Bytes from 0xC0 up begin a multi-byte UTF-8 character: "é" is C3 A9 and is typed, while
    // "Enter" begins with 0x45 and is not. Keys held with Ctrl or Meta are shortcuts and type
    // nothing.
    if (!e->ctrlKey && !e->metaKey && !key.empty() && (key.size() == 1 || uint8_t(key[0]) >= 0xC0) &&
        key.find_first_of("\t\r\n") == std::string::npos)
      in->TypeText(key);
  } else {
    in->KeyUp(k);
  }
  // Keys the game reads stay with it (no scrolling on arrows or space); the others go on to the page.
  return k != KeyCode::None || in->wantsTextInput();
}

}  // namespace

// Upper and lower case give the same key: 'c' and 'C' are both KeyCode::A + 2. This needs the
// letters and the digits to be consecutive in KeyCode. Names found neither here nor in kKeys give
// None.
KeyCode WebInput::KeyFromWeb(const std::string& key) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return KeyCode(int(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return KeyCode(int(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return KeyCode(int(KeyCode::Alpha0) + (c - '0'));
  }
  for (const KeyEntry& e : kKeys)
    if (key == e.web) return e.key;
  return KeyCode::None;
}

void WebInput::Listen(const std::string& canvasSelector) {
  canvas_ = canvasSelector;
  const char* c = canvas_.c_str();
  emscripten_set_touchstart_callback(c, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(c, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(c, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(c, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(c, this, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(c, this, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(c, this, EM_FALSE, OnMouse);
  emscripten_set_mouseleave_callback(c, this, EM_FALSE, OnMouse);
  // Keys are taken from the window because a canvas gets key events only while it has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
}

void WebInput::StopListening() {
  if (canvas_.empty()) return;
  // This removes every callback set through emscripten's HTML5 functions, including the visibility
  // and focus ones of WebWindow.
  emscripten_html5_remove_all_event_listeners();
  canvas_.clear();
}

void WebInput::SetScreen(int pixelWidth, int pixelHeight, float pixelsPerCssPixel) {
  DeviceInput::SetScreen(pixelWidth, pixelHeight);
  scale_ = pixelsPerCssPixel;
}

glm::vec2 WebInput::ToPixels(long cssX, long cssY) const {
  // The y axis is flipped: with a height of 1920 and a scale of 2, CSS point (10, 20) becomes (20,
  // 1880).
  return {float(cssX) * scale_, float(height()) - float(cssY) * scale_};
}

}  // namespace ft
