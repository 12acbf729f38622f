#pragma once
// The GL backend in one piece for a window of any platform: the GPU cache, the scene and interface
// renderers and the interface's font, built once the platform has made a GL context current, and
// one frame's drawing (3D, then interface) with the cache's upkeep and GL errors logged.
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/platform/gl/SceneRenderer.h"

namespace ft {

class FontCache;
class GpuCache;
class ProgramCache;
class Scene;
class UiRenderer;

class GlRenderers {
 public:
  GlRenderers();
  GlRenderers(const GlRenderers&) = delete;
  GlRenderers& operator=(const GlRenderers&) = delete;
  ~GlRenderers();  // before the context goes

  // Builds the renderers in the current context; fails (with nothing built) when a shader does not.
  // Linked programs are kept in `programFolder` as the driver's binaries when it offers them ("": none).
  Result<void> Open(const std::string& programFolder = "");
  void Close();
  bool isOpen() const { return scene_ != nullptr; }

  // Draws the scene into the current framebuffer of `width` x `height` pixels.
  RenderStats Draw(Scene& scene, int width, int height);
  // Whether the still part of the picture is kept between frames (see SceneRenderer; on unless
  // FREETAKER_FRAME_CACHE=off): off draws every frame in full, for comparison.
  void SetFrameCache(bool on);
  // Why the interface draws no text ("" when its font opened).
  std::string fontProblem() const;
  // The programs built since Open (null while closed).
  const ProgramCache* programs() const { return programs_.get(); }

 private:
  std::unique_ptr<ProgramCache> programs_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<UiRenderer> ui_;
  int frames_ = 0;
  int glErrorsLogged_ = 0;
};

}  // namespace ft
