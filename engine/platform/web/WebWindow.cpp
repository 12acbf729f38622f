/*
 * Binds the game to a browser canvas: it creates the WebGL 2 context, then opens the renderers,
 * input and sound on top of it. Attach hands the input to the engine and sets its render hook,
 * through which each scene reaches Draw at the size UpdateSize last measured. Visibility and focus
 * events come back through static callbacks that hold the window's address, so the window must
 * stay where it is while open.
 */
#include "engine/platform/web/WebWindow.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/device/Application.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace ft {

namespace {

// clang-format off
EM_JS(int, JsOpenUrl, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
// clang-format on

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebWindow*>(self)->SetHidden(e->hidden);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  auto* w = static_cast<WebWindow*>(self);
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  // Releases that happen while the page lacks the focus may never be reported, so held fingers and
  // keys are dropped here.
  if (!focused) w->input().CancelAll();
  Application::isFocused = focused;
  return EM_FALSE;
}

}  // namespace

WebWindow::WebWindow() = default;

WebWindow::~WebWindow() {
  // The engine's hook and the browser's callbacks point at this window, so both are removed before
  // its parts are closed.
  Detach();
  input_.StopListening();
  audio_.Close();
  renderers_.Close();  // before its context
  if (context_) emscripten_webgl_destroy_context(context_);
  Application::SetUrlOpener(nullptr);
}

Result<void> WebWindow::Open(const std::string& canvasSelector) {
  canvas_ = canvasSelector;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
  // Failure comes back as zero or a negative code. Storing 0 keeps the destructor from destroying
  // a context that was never made.
  if (context_ <= 0) {
    context_ = 0;
    return Error{"this browser cannot draw the game (no WebGL 2)"};
  }
  emscripten_webgl_make_context_current(context_);
  FT_TRY(renderers_.Open());
  // Sets the input's scale before the first event can arrive.
  UpdateSize();
  input_.Listen(canvas_);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  audio_.Open();  // no Web Audio: silent, not an error
  Application::isFocused = true;
  Application::SetUrlOpener([](const std::string& url) { return JsOpenUrl(url.c_str()) == 1; });
  return {};
}

void WebWindow::Attach(Engine& engine) {
  engine_ = &engine;
  engine.SetInputBackend(&input_);
  engine.renderHook = [this](Scene& s) { Draw(s); };
}

void WebWindow::Detach() {
  if (!engine_) return;
  // An engine that is no longer the current one may be gone already, so its pointer is compared
  // but not followed.
  if (Engine::CurrentOrNull() == engine_) {
    engine_->SetInputBackend(nullptr);
    engine_->renderHook = nullptr;
  }
  engine_ = nullptr;
}

void WebWindow::UpdateSize() {
  // The canvas is laid out by the page (the whole screen); its buffer gets the screen's own pixels.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::max(0.5, emscripten_get_device_pixel_ratio());
  // A canvas of 360 x 640 CSS pixels at ratio 3 gets a buffer of 1080 x 1920. A canvas without
  // layout measures 0 and still gets 1 x 1.
  const glm::ivec2 px(std::max(1, int(std::lround(cssWidth * ratio))),
                      std::max(1, int(std::lround(cssHeight * ratio))));
  // Setting a canvas's size clears it even when the size is the same, so it is done only on a
  // change.
  if (px != size_) {
    size_ = px;
    emscripten_set_canvas_element_size(canvas_.c_str(), px.x, px.y);
  }
  // Runs even when the size is unchanged: 360 CSS pixels at ratio 3 and 540 at ratio 2 both make
  // 1080, yet need different scales.
  input_.SetScreen(size_.x, size_.y, float(ratio));
}

void WebWindow::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) input_.CancelAll();
  audio_.SetPageHidden(hidden);
  if (onHidden) onHidden(hidden);
}

void WebWindow::Draw(Scene& scene) {
  renderers_.Draw(scene, size_.x, size_.y);
}

std::string WebWindow::fontProblem() const {
  return renderers_.fontProblem();
}

}  // namespace ft
