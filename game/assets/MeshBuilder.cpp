/*
 * Builds triangle meshes in code and merges them. Append copies one mesh into another through a
 * matrix, and Transformed with Trs is the short way to a moved copy. The other functions generate
 * a shape from a path, an outline or two radii, writing positions, normals and uvs in step so that
 * one index serves all three. Tube, GroundStrip and Extrude give an empty mesh when they get too
 * few points.
 */
#include "game/assets/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace game::assets {

void Append(ft::Mesh& dst, const ft::Mesh& src, const glm::mat4& m) {
  // Indices of `src` count from 0, so they are shifted by what `dst` already held. The two must be
  // different meshes, or the loop below would chase its own growing end.
  const uint32_t base = static_cast<uint32_t>(dst.positions.size());
  // The inverse transpose keeps normals square to their surfaces under uneven scaling. It needs a
  // matrix with an inverse, so no scale may be zero.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  for (size_t i = 0; i < src.positions.size(); ++i) {
    dst.positions.push_back(glm::vec3(m * glm::vec4(src.positions[i], 1.0f)));
    const glm::vec3 n = i < src.normals.size() ? src.normals[i] : glm::vec3(0, 1, 0);
    dst.normals.push_back(glm::normalize(nm * n));
    dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
  }
  // A mirroring transform turns the triangles inside out; swap their winding back.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
    dst.indices.push_back(base + src.indices[i]);
    dst.indices.push_back(base + src.indices[i + (mirrored ? 2 : 1)]);
    dst.indices.push_back(base + src.indices[i + (mirrored ? 1 : 2)]);
  }
}

std::shared_ptr<ft::Mesh> Transformed(const ft::Mesh& src, const glm::mat4& m, const char* name) {
  auto out = std::make_shared<ft::Mesh>();
  out->name = name;
  Append(*out, src, m);
  return out;
}

// Scales first, then turns, then moves, so `s` acts along the mesh's own axes: without a turn, (1,
// 0, 0) with s = 2 and t = (0, 3, 0) ends at (2, 3, 0).
glm::mat4 Trs(const glm::vec3& t, const glm::vec3& eulerDegrees, const glm::vec3& s) {
  return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(ft::EulerToQuaternion(eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), s);
}

std::shared_ptr<ft::Mesh> Tube(const std::vector<glm::vec3>& path, float radius, bool closed, int sides) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "Tube";
  const int n = static_cast<int>(path.size());
  if (n < 2) return m;
  // A closed tube repeats its first ring so that v can run to 1 there: 4 points give 5 rings with
  // v = 0, 0.25, 0.5, 0.75 and 1.
  const int rings = closed ? n + 1 : n;
  // The first ring has no earlier frame and crosses its tangent with y, or with x when the tangent
  // is within about 26 degrees of vertical, where the cross product with y would fade to nothing.
  glm::vec3 prevNormal(0.0f);
  for (int r = 0; r < rings; ++r) {
    const int i = r % n;
    const glm::vec3 next = path[closed ? (i + 1) % n : std::min(i + 1, n - 1)];
    const glm::vec3 prev = path[closed ? (i + n - 1) % n : std::max(i - 1, 0)];
    const glm::vec3 tangent = glm::normalize(next - prev);
    // Parallel transport of the frame keeps the tube from twisting.
    glm::vec3 normal =
        r == 0 ? glm::cross(tangent, std::abs(tangent.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0))
               : prevNormal - tangent * glm::dot(prevNormal, tangent);
    normal = glm::normalize(normal);
    prevNormal = normal;
    const glm::vec3 binormal = glm::cross(tangent, normal);
    for (int s = 0; s <= sides; ++s) {
      const float a = glm::two_pi<float>() * s / sides;
      const glm::vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
      m->positions.push_back(path[i] + dir * radius);
      m->normals.push_back(dir);
      m->uvs.push_back({float(s) / sides, float(r) / (rings - 1)});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      const uint32_t a = r * (sides + 1) + s, b = a + 1, c = a + (sides + 1), d = c + 1;
      // b - a follows the binormal and c - a the tangent; their cross product is the normal, so
      // the faces look outwards.
      m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
    }
  return m;
}

std::shared_ptr<ft::Mesh> GroundStrip(const std::vector<glm::vec3>& path, float width) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "GroundStrip";
  const int n = static_cast<int>(path.size());
  if (n < 2) return m;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 d = path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)];
    // Turns the direction a quarter circle in the ground plane and drops its height, so the strip
    // stays level across on a slope. The two points behind `d` must differ in x or z, or there is
    // nothing to normalise.
    const glm::vec3 side = glm::normalize(glm::vec3(-d.z, 0.0f, d.x)) * (width * 0.5f);
    m->positions.push_back(path[i] - side);
    m->positions.push_back(path[i] + side);
    for (int k = 0; k < 2; ++k) {
      m->normals.push_back({0, 1, 0});
      m->uvs.push_back({float(k), float(i) / (n - 1)});
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    // Wind both ways' triangles so that the face looks up whichever way the path turns.
    const glm::vec3 e1 = m->positions[b] - m->positions[a], e2 = m->positions[c] - m->positions[a];
    if (glm::cross(e1, e2).y > 0)
      m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
    else
      m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
  }
  return m;
}

std::shared_ptr<ft::Mesh> Extrude(const std::vector<glm::vec2>& outline, float thickness) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "Extrude";
  const int n = static_cast<int>(outline.size());
  if (n < 3) return m;
  glm::vec2 centre(0.0f), lo(1e9f), hi(-1e9f);
  for (const auto& p : outline) {
    centre += p;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Both faces are fans around this average of the points, so each outline edge has to be visible
  // from it.
  centre /= float(n);
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  // Orientation of the outline decides which fan winding faces outwards.
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const bool ccw = area > 0.0f;
  const float h = thickness * 0.5f;
  for (float side : {1.0f, -1.0f}) {  // faces at +z then -z
    const uint32_t c = static_cast<uint32_t>(m->positions.size());
    m->positions.push_back({centre, side * h});
    m->normals.push_back({0, 0, side});
    m->uvs.push_back((centre - lo) / span);
    for (const auto& p : outline) {
      m->positions.push_back({p, side * h});
      m->normals.push_back({0, 0, side});
      m->uvs.push_back((p - lo) / span);
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t a = c + 1 + i, b = c + 1 + (i + 1) % n;
      if ((side > 0) == ccw)
        m->indices.insert(m->indices.end(), {c, a, b});
      else
        m->indices.insert(m->indices.end(), {c, b, a});
    }
  }
  for (int i = 0; i < n; ++i) {  // the rim, one flat quad per edge
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    glm::vec2 e = b - a;
    // The edge turned a quarter outwards: (1, 0) at the bottom of an anticlockwise square gives
    // (0, -1). A repeated point would make an edge of length zero, which has no direction.
    glm::vec3 nrm = glm::normalize(ccw ? glm::vec3(e.y, -e.x, 0) : glm::vec3(-e.y, e.x, 0));
    const uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (glm::vec3 p : {glm::vec3(a, h), glm::vec3(b, h), glm::vec3(b, -h), glm::vec3(a, -h)}) {
      m->positions.push_back(p);
      m->normals.push_back(nrm);
      m->uvs.push_back((glm::vec2(p) - lo) / span);
    }
    // (b - a) x (c - a) must point along nrm.
    const glm::vec3 t = glm::cross(glm::vec3(b - a, 0), glm::vec3(0, 0, -2 * h));
    if (glm::dot(t, nrm) > 0)
      m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return m;
}

std::shared_ptr<ft::Mesh> FlatRing(float inner, float outer, int segments) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "FlatRing";
  // The full outer circle fills the uv square: with radii 1 and 2, (1, 0) gets u = 1 / 4 + 0.5 =
  // 0.75 and (2, 0) gets 1.
  const float span = 2.0f * outer;
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 dir(std::sin(a), std::cos(a));
    for (float r : {inner, outer}) {
      const glm::vec2 p = r * dir;
      m->positions.push_back({p.x, p.y, 0.0f});
      m->normals.push_back({0.0f, 0.0f, -1.0f});
      m->uvs.push_back(p / span + glm::vec2(0.5f));
    }
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    // Seen from -z, going clockwise round the ring: (b - a) x (c - a) points to -z.
    m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
  }
  return m;
}

}  // namespace game::assets
