#include "game/assets/PropMeshes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/assets/BallTextures.h"
#include "game/assets/MeshBuilder.h"

namespace game::assets {

namespace {

constexpr float kShaftLength = kHurleyShaftLength;

std::shared_ptr<ft::Mesh> Named(std::shared_ptr<ft::Mesh> m, const char* name) {
  m->name = name;
  return m;
}

// The bas's outline in x-y: an egg shape whose toe bulges forwards (+x) at the bottom.
std::vector<glm::vec2> BasOutline() {
  std::vector<glm::vec2> pts;
  constexpr int kN = 28;
  for (int i = 0; i < kN; ++i) {
    const float a = glm::two_pi<float>() * i / kN;
    const float lower = std::max(0.0f, -std::sin(a));  // 1 at the toe end
    const float rx = 0.055f + 0.02f * lower, ry = kHurleyBasHalfHeight;
    pts.push_back({rx * std::cos(a) + 0.012f * lower, kHurleyBasCentreY + ry * std::sin(a)});
  }
  return pts;
}

}  // namespace

std::shared_ptr<ft::Mesh> SliotarRidgeMesh(float radius) {
  std::vector<glm::vec3> path;
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    const float lon = glm::two_pi<float>() * i / kSteps;
    const float lat = kSliotarSeamAmplitude * std::sin(2.0f * lon);
    // The same mapping as ft::Mesh::Sphere: longitude turns from +x towards +z.
    path.push_back(radius *
                   glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)));
  }
  return Named(Tube(path, radius * 0.09f, true, 6), "sliotar_ridge");
}

std::shared_ptr<ft::Mesh> HurleyWoodMesh() {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "hurley";
  // The handle: an oval shaft from the grip down to the bas, widening towards it.
  Append(*m, *ft::Mesh::Cylinder(0.016f, kShaftLength, 12),
         Trs({0, -kShaftLength / 2, 0}, {}, {1.25f, 1, 0.85f}));
  Append(*m, *Extrude(BasOutline(), 0.022f));
  return m;
}

std::shared_ptr<ft::Mesh> HurleyBandMesh() {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "hurley_band";
  Append(*m, *ft::Mesh::Cylinder(0.0185f, 0.2f, 12), Trs({0, -0.1f, 0}, {}, {1.25f, 1, 0.85f}));  // grip tape
  Append(*m, *ft::Mesh::Box({0.11f, 0.012f, 0.025f}), Trs({0.012f, -kShaftLength - 0.17f, 0}));   // bas band
  return m;
}

std::shared_ptr<ft::Mesh> BootUpperMesh() {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "boot";
  Append(*m, *ft::Mesh::Capsule(0.05f, 0.28f, 16, 6), Trs({0, 0.055f, 0.14f}, {90, 0, 0}, {0.95f, 1, 0.75f}));
  Append(*m, *ft::Mesh::Cylinder(0.046f, 0.09f, 16), Trs({0, 0.1f, 0.05f}));
  return m;
}

std::shared_ptr<ft::Mesh> BootSoleMesh() {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "boot_sole";
  Append(*m, *ft::Mesh::Box({0.085f, 0.016f, 0.28f}), Trs({0, 0.008f, 0.14f}));
  for (float z : {0.03f, 0.09f, 0.17f, 0.24f})
    for (float x : {-0.03f, 0.03f}) Append(*m, *ft::Mesh::Cylinder(0.007f, 0.012f, 8), Trs({x, -0.004f, z}));
  return m;
}

std::shared_ptr<ft::Mesh> BootSockMesh() {
  // A sock over the ankle; the leg above it is out of the picture.
  return Transformed(*ft::Mesh::Capsule(0.047f, 0.2f, 12, 4), Trs({0, 0.17f, 0.05f}), "boot_sock");
}

std::shared_ptr<ft::Mesh> GoalNetMesh(float width, float height, float depth, float cell) {
  auto m = std::make_shared<ft::Mesh>();
  m->name = "goal_net";
  const float hw = width / 2, backTop = height * 0.85f;
  // Each panel as a quad with corners in order and texture coordinates in cells.
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const uint32_t base = static_cast<uint32_t>(m->positions.size());
    const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const float w = glm::length(b - a) / cell, h = glm::length(d - a) / cell;
    for (auto [p, uv] :
         {std::pair{a, glm::vec2(0, 0)}, {b, glm::vec2(w, 0)}, {c, glm::vec2(w, h)}, {d, glm::vec2(0, h)}}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.push_back(uv);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  const glm::vec3 tl(-hw, height, 0), tr(hw, height, 0), btl(-hw, backTop, depth), btr(hw, backTop, depth);
  const glm::vec3 gl(-hw, 0, depth + 0.6f), gr(hw, 0, depth + 0.6f), fl(-hw, 0, 0), fr(hw, 0, 0);
  quad(tl, tr, btr, btl);  // roof
  quad(gl, gr, btr, btl);  // back
  // Sides: the quad from the post's foot to the back's foot, up to the roof's back and the crossbar.
  quad(fl, gl, btl, tl);
  quad(gr, fr, tr, btr);
  return m;
}

}  // namespace game::assets
