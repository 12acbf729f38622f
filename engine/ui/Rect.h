#pragma once
// An axis-aligned rectangle in screen pixels, origin bottom left.
#include <glm/glm.hpp>

namespace ft {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a tap on a shared border reaches the topmost of both.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The overlap of both rectangles (zero size when they do not overlap).
  Rect Intersect(const Rect& o) const {
    const glm::vec2 lo = glm::max(min(), o.min());
    const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace ft
