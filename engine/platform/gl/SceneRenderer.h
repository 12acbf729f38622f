#pragma once
// Draws the 3D part of a scene: every enabled camera in order of depth into its rect, with its
// clear flags and sky, the opaque meshes it sees, then its transparent ones far to near. The first
// camera keeps the still part of its picture (its clear, the opaque meshes that stay the same, its sky)
// in a cache of its own while it stays the same (see CachePlanner), copies that into the window and
// draws only the rest.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/CacheFramebuffer.h"
#include "engine/platform/gl/CachePlanner.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/MeshBatch.h"

namespace ft {

class Camera;
class GpuCache;
class Material;
class MeshRenderer;
class ProgramCache;
class Scene;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshes = 0;  // meshes drawn (small ones share calls)
  int triangles = 0;
  int cached = 0;           // meshes shown from the cache of the still picture, not drawn again
  bool cacheDrawn = false;  // that cache was drawn (again) this frame
};

class SceneRenderer {
 public:
  SceneRenderer(GpuCache& cache, ProgramCache& programs) : cache_(cache), programs_(programs) {}

  // Makes what drawing needs (in the current context); programs are built when first drawn with.
  Result<void> Init();
  // Draws the scene into a framebuffer of `width` x `height` pixels; `time` drives cloth waves.
  RenderStats Render(Scene& scene, int width, int height, float time);
  // Whether the first camera keeps the still part of its picture (on unless turned off); off draws
  // every frame in full.
  void SetCache(bool on);

 private:
  struct Frame;
  struct Item;
  struct Group;
  struct Order;
  // Mesh shader variants, by a bit set of features (see ShaderSources.cpp); built on first use.
  enum Feature : unsigned {
    kLit = 1,
    kRadial = 2,
    kTextured = 4,
    kAlphaClip = 8,
    kFog = 16,
    kCloth = 32,
    kTwoSided = 64,    // lit, back faces drawn (double-sided or cloth)
    kFlatLight = 128,  // lit, one normal per triangle (GpuMesh::faceted)
  };
  static constexpr unsigned kVariants = 256;
  GlProgram* Variant(unsigned features);
  GlProgram* Use(unsigned features, Frame& frame);
  // The sky's program, built on first use; false when it does not build (the sky is left out).
  bool SkyProgram();
  // `window` is the framebuffer bound for drawing; `cacheable` when this camera may use the cache.
  void DrawCamera(Scene& scene, Camera& camera, int width, int height, Frame& frame, unsigned window,
                  bool cacheable);
  // Draws the sky into the viewport (x, y, w, h) where nothing opaque covers it.
  void DrawSky(const Camera& camera, const glm::mat4& projection, const Material& sky, int x, int y, int w,
               int h);
  // The opaque draws in drawing order: small meshes grouped to share calls.
  Order OpaqueOrder(const std::vector<Item>& opaque);
  // Draws those of `order`'s draws whose `held` flag is `which` (all of them when `held` is empty).
  void DrawOpaque(const Order& order, const std::vector<bool>& held, bool which, Frame& frame);
  void DrawGroup(const Group& group, const std::vector<const Item*>& items, Frame& frame);
  // Sets the scissor (and the viewport, when `viewport`) to a rect of the window, in the rows of the
  // framebuffer drawn into.
  void SetRect(int x, int y, int w, int h, bool viewport);
  // The GL state opaque meshes are drawn with.
  void BeginOpaque();
  // What the cache planner compares of each of `order`'s draws.
  std::vector<CacheDraw> CacheDraws(const Order& order);
  void DrawItem(const Item& item, Frame& frame);

  GpuCache& cache_;
  ProgramCache& programs_;
  std::array<std::unique_ptr<GlProgram>, kVariants> variants_;
  std::array<bool, kVariants> failed_{};
  std::array<uint64_t, kVariants> pass_{};  // the camera pass whose shared uniforms a variant holds
  uint64_t passCount_ = 0;
  MeshBatch batch_;
  GlProgram sky_;
  bool skyFailed_ = false;
  unsigned emptyVao_ = 0;
  bool cacheOn_ = true;
  bool drawingCache_ = false;  // into still_, whose rows SetRect follows
  CachePlanner planner_;
  CacheFramebuffer still_;
};

}  // namespace ft
