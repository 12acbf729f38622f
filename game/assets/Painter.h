#pragma once
// Drawing on a CPU texture: filled shapes with soft (anti-aliased) edges, blended over what is there.
// Coordinates are pixels with (0, 0) at the bottom left, as the texture stores them.
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game::assets {

class Painter {
 public:
  explicit Painter(ft::Texture& target) : t_(target) {}

  ft::Texture& texture() { return t_; }
  int width() const { return t_.width(); }
  int height() const { return t_.height(); }

  void Fill(const glm::vec4& c) { t_.Fill(c); }
  // Blends `c` over the pixel with weight coverage * c.a.
  void Blend(int x, int y, const glm::vec4& c, float coverage = 1.0f);
  // Axis-aligned rectangle [x0, x1) x [y0, y1).
  void Rect(float x0, float y0, float x1, float y1, const glm::vec4& c);
  void Circle(const glm::vec2& centre, float radius, const glm::vec4& c);
  // Ring between radius - width/2 and radius + width/2.
  void Ring(const glm::vec2& centre, float radius, float width, const glm::vec4& c);
  // A thick segment with round ends.
  void Line(const glm::vec2& a, const glm::vec2& b, float width, const glm::vec4& c);
  // A convex or concave polygon (even-odd rule), sampled at pixel centres.
  void Polygon(const glm::vec2* points, int count, const glm::vec4& c);
  // Writes every pixel from a function of its centre in 0..1 texture coordinates.
  void Shade(const std::function<glm::vec4(glm::vec2 uv, int x, int y)>& f);

 private:
  // Coverage of a pixel by a shape given its signed distance (negative inside).
  static float Coverage(float signedDistance);
  ft::Texture& t_;
};

// A new texture of the given size, named, filled with `background`.
std::shared_ptr<ft::Texture> NewTexture(const char* name, int width, int height,
                                        const glm::vec4& background = glm::vec4(0.0f));

}  // namespace game::assets
