#pragma once
// Draws the interface over the 3D picture: the draw list of UiRaycaster in order, images (with
// fill), raw images and text, each scissored to its clip rectangle. Triangles are batched until the
// texture or clip changes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlProgram.h"
#include "engine/ui/Rect.h"

namespace ft {

class FontCache;
class GpuCache;
class ProgramCache;
class Image;
class RawImage;
class Scene;
class Text;
struct UiDrawItem;

class UiRenderer {
 public:
  UiRenderer(GpuCache& cache, FontCache& fonts) : cache_(cache), fonts_(fonts) {}
  // Builds the interface's program (kept in or loaded from `programs`); needs a current context.
  Result<void> Init(ProgramCache& programs);
  // Draws the scene's interface into a framebuffer of `width` x `height` pixels; returns the draw calls.
  int Render(Scene& scene, int width, int height, float realTime);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void Use(unsigned texture, bool alphaOnly, const UiDrawItem& item);
  void Flush();
  // Quads of the item being drawn turn about its centre by its rotation.
  void Turn(const UiDrawItem& item);
  void Quad(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color);
  void DrawImage(const UiDrawItem& item, const Image& image);
  void DrawRawImage(const UiDrawItem& item, const RawImage& image);
  void DrawText(const UiDrawItem& item, const Text& text, float realTime);

  GpuCache& cache_;
  FontCache& fonts_;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
  unsigned texture_ = 0;
  bool alphaOnly_ = false;
  bool clipped_ = false;
  Rect clip_;
  int height_ = 0;
  int drawCalls_ = 0;
  glm::vec2 pivot_{0.0f};  // the current item's centre and turn
  float cos_ = 1.0f, sin_ = 0.0f;
};

}  // namespace ft
