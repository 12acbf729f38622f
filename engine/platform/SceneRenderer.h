#pragma once
// Draws the 3D part of a scene: every enabled camera in order of depth into its rect, with its
// clear flags and sky, the opaque meshes it sees, then its transparent ones far to near.
#include <glm/glm.hpp>

#include "engine/platform/GlProgram.h"

namespace ft {

class Camera;
class GpuCache;
class Material;
class MeshRenderer;
class Scene;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(GpuCache& cache) : cache_(cache) {}

  // Compiles the shaders (needs a current context); false with `error` when they do not build.
  bool Init(std::string& error);
  // Draws the scene into a framebuffer of `width` x `height` pixels; `time` drives cloth waves.
  RenderStats Render(Scene& scene, int width, int height, float time);

 private:
  struct Frame;
  void DrawCamera(Scene& scene, Camera& camera, int width, int height, Frame& frame);
  void DrawSky(const Camera& camera, const glm::mat4& projection, const Material& sky);
  void DrawRenderer(const MeshRenderer& r, const Material& m, Frame& frame);

  GpuCache& cache_;
  GlProgram mesh_;
  GlProgram sky_;
  unsigned emptyVao_ = 0;
};

}  // namespace ft
