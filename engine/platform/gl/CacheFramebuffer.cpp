#include "engine/platform/gl/CacheFramebuffer.h"

#include <string>

#include "engine/device/Debug.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/platform/gl/GlErrors.h"

namespace ft {

namespace {

GLint Attachment(GLenum attachment, GLenum property) {
  GLint v = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, property, &v);
  return v;
}

// The depth format of a framebuffer whose depth a blit copies into the window's exactly (same bits,
// fixed point), for the window's framebuffer bound for drawing; 0 when there is none, or when it
// cannot take an exact copy of colour and depth.
GLenum CopyableDepthFormat(unsigned window) {
#ifdef __EMSCRIPTEN__
  // WebGL's canvas is antialiased, and its depth cannot be read back to check a copy.
  (void)window;
  return 0;
#else
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  // Desktop GL converts to and from sRGB only while GL_FRAMEBUFFER_SRGB is on.
  if (samples != 0 || glIsEnabled(GL_FRAMEBUFFER_SRGB)) return 0;
  const GLenum colour = window ? GL_COLOR_ATTACHMENT0 : GL_BACK_LEFT;
  const GLenum depth = window ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
  const GLenum stencil = window ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
  if (Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE ||
      Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE)
    return 0;
  for (GLenum size : {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                      GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE})
    if (Attachment(colour, size) != 8) return 0;
  if (Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) != GL_UNSIGNED_NORMALIZED ||
      Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) != GL_UNSIGNED_NORMALIZED)
    return 0;
  const GLint bits = Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  const bool stencilled = Attachment(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
                          Attachment(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == 8;
  if (bits == 24) return stencilled ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  if (bits == 16 && !stencilled) return GL_DEPTH_COMPONENT16;
  if (bits == 32 && !stencilled) return GL_DEPTH_COMPONENT32;  // Mesa's software rasteriser's
  return 0;
#endif
}

bool CanFlip() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
#endif
}

void ClipOrigin(bool upperLeft) {
#ifndef __EMSCRIPTEN__
  glClipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
#else
  (void)upperLeft;
#endif
}

void ClearDepth(float depth) {
#ifdef __EMSCRIPTEN__
  glClearDepthf(depth);
#else
  glClearDepth(depth);
#endif
}

}  // namespace

CacheFramebuffer::~CacheFramebuffer() {
  Release();
}

void CacheFramebuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

void CacheFramebuffer::Unusable(const char* why) {
  Debug::Log("render", std::string("the frame cache is not used: ") + why + "; every frame is drawn in full");
  Release();
  unusable_ = true;
}

bool CacheFramebuffer::Prepare(unsigned window, int width, int height) {
  if (!probed_ || window != window_) {
    Release();
    probed_ = true;
    window_ = window;
    depthFormat_ = CopyableDepthFormat(window);
    unusable_ = depthFormat_ == 0;
    canFlip_ = CanFlip();
    flipped_ = canFlip_;
  }
  if (unusable_) return false;
  if (fbo_ && width == width_ && height == height_) return true;
  Release();
  if (Make(width, height)) return true;
  Unusable("its framebuffer is incomplete");
  return false;
}

bool CacheFramebuffer::Make(int width, int height) {
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat_, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(
      GL_DRAW_FRAMEBUFFER,
      depthFormat_ == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window_);
  width_ = width;
  height_ = height;
  checked_ = copied_ = false;
  return complete;
}

void CacheFramebuffer::BeginDrawing() const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  if (flipped_) ClipOrigin(true);
}

void CacheFramebuffer::EndDrawing() const {
  if (flipped_) ClipOrigin(false);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window_);
}

bool CacheFramebuffer::CopyToWindow(int x, int y, int w, int h) {
  // The first copy is checked: errors before it are earlier faults, logged as such.
  if (!copied_) LogGlErrors(errorsLogged_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window_);
  // Not scissored: the rect is the copy's own, and an unscissored copy of matching formats can be a
  // plain memory copy.
  glDisable(GL_SCISSOR_TEST);
  // Depth first, then colour, each a copy of its own: Mesa's software rasteriser copies a depth
  // buffer with its rows turned over on the CPU at once (nothing is being drawn at the start of a
  // frame), and colour in a draw of its own; both together it would copy on the CPU, slowly.
  const int from = Row(y, h);  // flipped, its rows run the other way
  for (GLbitfield buffer : {GL_DEPTH_BUFFER_BIT, GL_COLOR_BUFFER_BIT})
    glBlitFramebuffer(x, from, x + w, from + h, x, flipped_ ? y + h : y, x + w, flipped_ ? y : y + h, buffer,
                      GL_NEAREST);
  glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, window_);
  if (copied_) return true;
  if (glGetError() != GL_NO_ERROR) {
    while (glGetError() != GL_NO_ERROR) {
    }
    Unusable("its copy into the window fails");
    return false;
  }
  copied_ = true;
  return true;
}

void CacheFramebuffer::ReadWindow(int x, int y, int w, int h, std::vector<unsigned>& colour,
                                  std::vector<unsigned>& depth) const {
  colour.resize(size_t(w) * size_t(h));
  depth.resize(colour.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, window_);
#ifndef __EMSCRIPTEN__
  glReadBuffer(window_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
#endif
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
  glReadPixels(x, y, w, h, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
}

bool CacheFramebuffer::CheckCopy(int x, int y, int w, int h) {
  std::vector<unsigned> colour, depth, copiedColour, copiedDepth;
  ReadWindow(x, y, w, h, colour, depth);
  // Cleared to what no picture is made of first, so that a copy that leaves pixels out shows.
  glClearColor(0.2f, 0.9f, 0.4f, 0.0f);
  ClearDepth(0.25f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ClearDepth(1.0f);
  if (!CopyToWindow(x, y, w, h)) return false;
  ReadWindow(x, y, w, h, copiedColour, copiedDepth);
  if (colour == copiedColour && depth == copiedDepth) {
    checked_ = true;
    return true;
  }
  if (flipped_) {
    Debug::Log("render", "the frame cache drawn upside down differs from the window: trying it upright");
    flipped_ = false;
    Release();
  } else {
    Unusable("its copy differs from drawing into the window");
  }
  return false;
}

}  // namespace ft
