/*
 * Rasterises shapes into a CPU texture. Rect, Circle, Ring and Line visit a bounding box clipped
 * to the texture, Polygon visits every pixel, and each turns a pixel into a coverage that Blend
 * composites over the stored colour, so drawing order matters. Shade bypasses Blend and replaces
 * pixels outright. Nothing here calls Apply on the texture; that is left to the caller.
 */
#include "game/assets/Painter.h"

#include <algorithm>
#include <cmath>

namespace game::assets {

float Painter::Coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void Painter::Blend(int x, int y, const glm::vec4& c, float coverage) {
  const float a = std::clamp(coverage * c.a, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const glm::vec4 dst = t_.GetPixel(x, y);
  const float outA = a + dst.a * (1.0f - a);
  // Stored colours carry straight alpha, so the weighted sum is divided by outA: white at a = 0.5
  // over black of alpha 0.5 gives outA 0.75 and a grey of 0.67.
  glm::vec3 rgb =
      outA > 0.0f ? (glm::vec3(c) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA : glm::vec3(c);
  t_.SetPixel(x, y, glm::vec4(rgb, outA));
}

void Painter::Rect(float x0, float y0, float x1, float y1, const glm::vec4& c) {
  const int ix0 = std::max(0, int(std::floor(x0))), ix1 = std::min(width(), int(std::ceil(x1)));
  const int iy0 = std::max(0, int(std::floor(y0))), iy1 = std::min(height(), int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(float(x), x0), 0.0f, 1.0f);
      // Fractional edges fade: with y0 = 0 and y1 = 1.5, row 1 gets half cover.
      const float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(float(y), y0), 0.0f, 1.0f);
      Blend(x, y, c, cx * cy);
    }
}

void Painter::Circle(const glm::vec2& centre, float radius, const glm::vec4& c) {
  const int x0 = std::max(0, int(centre.x - radius - 1)), x1 = std::min(width(), int(centre.x + radius + 2));
  const int y0 = std::max(0, int(centre.y - radius - 1)), y1 = std::min(height(), int(centre.y + radius + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      Blend(x, y, c, Coverage(glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) - radius));
}

void Painter::Ring(const glm::vec2& centre, float radius, float w, const glm::vec4& c) {
  const float outer = radius + w * 0.5f;
  const int x0 = std::max(0, int(centre.x - outer - 1)), x1 = std::min(width(), int(centre.x + outer + 2));
  const int y0 = std::max(0, int(centre.y - outer - 1)), y1 = std::min(height(), int(centre.y + outer + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Folding the distance about the centre line serves both rims: radius 10 and w 4 give d = 0
      // at 8 and at 12.
      const float d = std::abs(glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) - radius) - w * 0.5f;
      Blend(x, y, c, Coverage(d));
    }
}

void Painter::Line(const glm::vec2& a, const glm::vec2& b, float w, const glm::vec4& c) {
  const glm::vec2 lo = glm::min(a, b) - w, hi = glm::max(a, b) + w;
  const glm::vec2 ab = b - a;
  // The floor keeps a zero-length segment from dividing by zero; it then draws a round dot.
  const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
  for (int y = std::max(0, int(lo.y)); y < std::min(height(), int(hi.y) + 1); ++y)
    for (int x = std::max(0, int(lo.x)); x < std::min(width(), int(hi.x) + 1); ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
      Blend(x, y, c, Coverage(glm::length(p - (a + ab * t)) - w * 0.5f));
    }
}

void Painter::Polygon(const glm::vec2* pts, int n, const glm::vec4& c) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      // Four sub-samples per pixel for a smoother edge.
      int inside = 0;
      for (int s = 0; s < 4; ++s) {
        const glm::vec2 p(x + 0.25f + 0.5f * (s & 1), y + 0.25f + 0.5f * (s >> 1));
        bool in = false;
        // Starting j at the last point closes the outline; the first test lets only edges with
        // differing y reach the division.
        for (int i = 0, j = n - 1; i < n; j = i++)
          if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
              p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
        inside += in;
      }
      if (inside) Blend(x, y, c, inside / 4.0f);
    }
}

// Calls f row by row from y = 0 with x rising; GrassTexture draws a random number per call, so
// another order would change its picture.
void Painter::Shade(const std::function<glm::vec4(glm::vec2, int, int)>& f) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x)
      t_.SetPixel(x, y, f(glm::vec2((x + 0.5f) / width(), (y + 0.5f) / height()), x, y));
}

std::shared_ptr<ft::Texture> NewTexture(const char* name, int width, int height,
                                        const glm::vec4& background) {
  auto t = std::make_shared<ft::Texture>(width, height);
  t->name = name;
  if (background != glm::vec4(0.0f)) t->Fill(background);
  return t;
}

}  // namespace game::assets
