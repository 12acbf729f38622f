/*
 * Owns the GL objects that draw a frame and ties their lifetimes together. Open builds them bottom
 * up, caches and fonts before the renderers constructed from them, and Close tears them down in
 * dependency order. A non-null scene_ marks the open state that Draw and SetFrameCache test. Open,
 * Draw and Close issue GL calls, so they need the same context current.
 */
#include "engine/platform/gl/GlRenderers.h"

#include <cstdlib>
#include <string_view>

#include "engine/device/Debug.h"
#include "engine/platform/gl/FontCache.h"
#include "engine/platform/gl/GlErrors.h"
#include "engine/platform/gl/GpuCache.h"
#include "engine/platform/gl/ProgramCache.h"
#include "engine/platform/gl/UiRenderer.h"
#include "engine/runtime/Time.h"

namespace ft {

GlRenderers::GlRenderers() = default;

GlRenderers::~GlRenderers() {
  Close();
}

Result<void> GlRenderers::Open(const std::string& programFolder) {
  Close();
  programs_ = std::make_unique<ProgramCache>(programFolder);
  cache_ = std::make_unique<GpuCache>();
  scene_ = std::make_unique<SceneRenderer>(*cache_, *programs_);
  fonts_ = std::make_unique<FontCache>();
  ui_ = std::make_unique<UiRenderer>(*cache_, *fonts_);
  const char* cache = std::getenv("FREETAKER_FRAME_CACHE");
  scene_->SetCache(!cache || std::string_view(cache) != "off");
  Result<void> built = scene_->Init();
  // Skipped when the scene failed, so the first error is the one returned.
  if (built) built = ui_->Init(*programs_);
  Debug::Log("render", std::to_string(programs_->driverFormats()) +
                           " program binary formats offered; programs " +
                           (programs_->enabled() ? "kept in " + programFolder : std::string("not kept")));
  // Comes after the log line, which still reads programs_.
  if (!built) Close();
  return built;
}

void GlRenderers::Close() {
  if (programs_)
    Debug::Log("render", "programs: " + std::to_string(programs_->compiled) + " compiled, " +
                             std::to_string(programs_->loaded) + " loaded from their binaries");
  // Users go before what they were constructed with: ui_ before fonts_ and cache_, scene_ before
  // cache_ and programs_.
  ui_.reset();
  fonts_.reset();
  scene_.reset();
  cache_.reset();
  programs_.reset();
}

void GlRenderers::SetFrameCache(bool on) {
  if (scene_) scene_->SetCache(on);
}

RenderStats GlRenderers::Draw(Scene& scene, int width, int height) {
  if (!scene_) return {};
  RenderStats stats = scene_->Render(scene, width, height, Time::realtimeSinceStartup());
  stats.drawCalls += ui_->Render(scene, width, height, Time::realtimeSinceStartup());
  // Draws 120, 240 and so on sweep, after both renderers have drawn the frame.
  if (++frames_ % 120 == 0) cache_->Sweep();
  LogGlErrors(glErrorsLogged_);
  return stats;
}

std::string GlRenderers::fontProblem() const {
  return fonts_ ? fonts_->problem() : std::string();
}

}  // namespace ft
