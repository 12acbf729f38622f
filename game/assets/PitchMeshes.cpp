#include "game/assets/PitchMeshes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/assets/MeshBuilder.h"
#include "game/assets/PitchTextures.h"

namespace game::assets {

namespace {
constexpr float kGroundWidth = 130.0f, kGroundBehind = 45.0f, kGroundDepth = 220.0f;
constexpr float kLineLift = 0.012f;  // above the grass, so lines never fight it for depth
}  // namespace

std::shared_ptr<ft::Mesh> GroundMesh() {
  auto m = ft::Mesh::Plane(kGroundWidth, kGroundDepth, 4, 8);
  m->name = "ground";
  const glm::vec3 shift(pitch::kGoalCentreX, 0.0f, kGroundBehind - kGroundDepth / 2);
  for (auto& p : m->positions) p += shift;
  // Stripes run across the pitch: one texture repeat is 10 m along z; across x a repeat is 10 m too.
  for (auto& uv : m->uvs) uv *= glm::vec2(kGroundWidth / 10.0f, kGroundDepth / 10.0f);
  return m;
}

std::shared_ptr<ft::Mesh> CloudBankMesh() {
  auto m = ft::Mesh::Quad(2.0f, 1.0f);
  m->name = "cloud";
  // The quad's corners moved in to the shown part; a point of the quad at (u, v) lies at
  // (2u - 1, v - 1/2), so the texture sits on what is left as on the whole quad.
  const glm::vec2 lo(kCloudShownUv.x, kCloudShownUv.y), hi(kCloudShownUv.z, kCloudShownUv.w);
  for (size_t i = 0; i < m->positions.size(); ++i) {
    const glm::vec2 uv = glm::mix(lo, hi, m->uvs[i]);
    m->uvs[i] = uv;
    m->positions[i] = {2.0f * uv.x - 1.0f, uv.y - 0.5f, 0.0f};
  }
  return m;
}

std::shared_ptr<ft::Mesh> PitchLinesMesh(bool hurling) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "pitch_lines";
  const float cx = pitch::kGoalCentreX, hw = pitch::kWidth / 2, y = kLineLift;
  auto line = [&](glm::vec3 a, glm::vec3 b) { Append(*m, *GroundStrip({a, b}, pitch::kLineWidth)); };
  auto across = [&](float z) { line({cx - hw, y, z}, {cx + hw, y, z}); };
  // A rectangle out from the goal line: `w` wide, `d` deep.
  auto rectangle = [&](float w, float d) {
    line({cx - w / 2, y, 0}, {cx - w / 2, y, -d});
    line({cx + w / 2, y, 0}, {cx + w / 2, y, -d});
    line({cx - w / 2, y, -d}, {cx + w / 2, y, -d});
  };
  across(0.0f);
  for (float d : {13.0f, hurling ? 20.0f : 21.0f, 45.0f, 65.0f}) across(-d);
  across(-pitch::kLength / 2);
  for (float side : {-1.0f, 1.0f}) line({cx + side * hw, y, 0}, {cx + side * hw, y, -pitch::kLength / 2 - 5});
  rectangle(14.0f, 4.5f);
  rectangle(19.0f, 13.0f);
  // The arc: 13 m round the middle of the 20/21 m line, on the field side.
  const float arcZ = hurling ? -20.0f : -21.0f;
  std::vector<glm::vec3> arc;
  for (int i = 0; i <= 48; ++i) {
    const float a = glm::pi<float>() * i / 48;
    arc.push_back({cx + 13.0f * std::cos(a), y, arcZ - 13.0f * std::sin(a)});
  }
  Append(*m, *GroundStrip(arc, pitch::kLineWidth));
  return m;
}

std::shared_ptr<ft::Mesh> TerraceMesh(float length, int rows) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "terrace";
  constexpr float kTread = 0.8f, kRise = 0.45f;
  const float hl = length / 2;
  // Per row a riser (facing -z) and a tread (facing up); texture coordinates: 8 m across per repeat,
  // one crowd row per row of the terrace (the crowd texture holds 16 rows).
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uv0, glm::vec2 uv1) {
    const uint32_t base = static_cast<uint32_t>(m->positions.size());
    const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    const glm::vec3 ps[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      m->positions.push_back(ps[i]);
      m->normals.push_back(n);
      m->uvs.push_back(uvs[i]);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  const float u = length / 8.0f;
  for (int r = 0; r < rows; ++r) {
    const float z0 = r * kTread, y0 = r * kRise, y1 = y0 + kRise, z1 = z0 + kTread;
    const float v0 = float(r) / 16.0f, vMid = (r + 0.5f) / 16.0f, v1 = (r + 1.0f) / 16.0f;
    // Riser, seen from the pitch: corners counter-clockwise as seen from -z.
    quad({hl, y0, z0}, {-hl, y0, z0}, {-hl, y1, z0}, {hl, y1, z0}, {u, v0}, {0, vMid});
    quad({hl, y1, z0}, {-hl, y1, z0}, {-hl, y1, z1}, {hl, y1, z1}, {u, vMid}, {0, v1});
  }
  // The back wall rising above the top row.
  const float zb = rows * kTread, yt = rows * kRise;
  quad({hl, yt, zb}, {-hl, yt, zb}, {-hl, yt + 2.5f, zb}, {hl, yt + 2.5f, zb}, {0, 0}, {0, 0});
  return m;
}

}  // namespace game::assets
