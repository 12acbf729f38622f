#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace ft {

namespace {

// Adds a grid of (nu + 1) x (nv + 1) vertices at origin + u * s + v * t (s, t in [0, 1]), with
// triangles wound so that u x v is their front. `facing` is the normal when a side has size 0 (the
// cross product is then no direction).
void AddGrid(Mesh& m, glm::vec3 origin, glm::vec3 u, glm::vec3 v, int nu, int nv, glm::vec3 facing) {
  nu = std::max(1, nu);
  nv = std::max(1, nv);
  const glm::vec3 uv = glm::cross(u, v);
  const glm::vec3 n = glm::length(uv) > 0.0f ? glm::normalize(uv) : facing;
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      const float s = float(i) / nu, t = float(j) / nv;
      m.positions.push_back(origin + u * s + v * t);
      m.normals.push_back(n);
      m.uvs.push_back({s, t});
    }
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const uint32_t a = base + j * (nu + 1) + i, b = a + 1, c = a + (nu + 1), d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
}

// A surface of revolution about y: rings of (radius, y) profile points, outward normals given.
void AddLathe(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& profileNormals,
              int slices) {
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  const int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s <= slices; ++s) {
      const float a = glm::two_pi<float>() * s / slices;
      const float cs = std::cos(a), sn = std::sin(a);
      m.positions.push_back({profile[r].x * cs, profile[r].y, profile[r].x * sn});
      m.normals.push_back(
          glm::normalize(glm::vec3(profileNormals[r].x * cs, profileNormals[r].y, profileNormals[r].x * sn)));
      m.uvs.push_back({float(s) / slices, rings > 1 ? float(r) / (rings - 1) : 0.0f});
    }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < slices; ++s) {
      const uint32_t a = base + r * (slices + 1) + s, b = a + 1, c = a + (slices + 1), d = c + 1;
      // Profile runs bottom to top; angle turns from +x towards +z: outward front is c, b order.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing, int slices) {
  const uint32_t centre = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back({0, y, 0});
  m.normals.push_back({0, facing, 0});
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= slices; ++s) {
    const float a = glm::two_pi<float>() * s / slices;
    m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back({0, facing, 0});
    m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < slices; ++s) {
    const uint32_t a = centre + 1 + s, b = a + 1;
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

std::shared_ptr<Mesh> Named(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int segX, int segZ) {
  auto m = Named("Plane");
  // u along +z, v along +x gives a +y front.
  AddGrid(*m, {-width / 2, 0, -depth / 2}, {0, 0, depth}, {width, 0, 0}, segZ, segX, {0, 1, 0});
  // Texture coordinates: s across x, t along z.
  for (auto& uv : m->uvs) std::swap(uv.x, uv.y);
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height, int segX, int segY) {
  auto m = Named("Quad");
  // u along +y, v along +x gives a -z front.
  AddGrid(*m, {-width / 2, -height / 2, 0}, {0, height, 0}, {width, 0, 0}, segY, segX, {0, 0, -1});
  for (auto& uv : m->uvs) std::swap(uv.x, uv.y);
  return m;
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
  auto m = Named("Box");
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
  AddGrid(*m, {h.x, -h.y, -h.z}, Y, Z, 1, 1, {1, 0, 0});
  AddGrid(*m, {-h.x, -h.y, -h.z}, Z, Y, 1, 1, {-1, 0, 0});
  AddGrid(*m, {-h.x, h.y, -h.z}, Z, X, 1, 1, {0, 1, 0});
  AddGrid(*m, {-h.x, -h.y, -h.z}, X, Z, 1, 1, {0, -1, 0});
  AddGrid(*m, {-h.x, -h.y, h.z}, X, Y, 1, 1, {0, 0, 1});
  AddGrid(*m, {-h.x, -h.y, -h.z}, Y, X, 1, 1, {0, 0, -1});
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int slices, int stacks) {
  auto m = Named("Sphere");
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  std::vector<glm::vec2> profile, normals;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = -glm::half_pi<float>() + glm::pi<float>() * i / stacks;
    normals.push_back({std::cos(phi), std::sin(phi)});
    profile.push_back(normals.back() * radius);
  }
  AddLathe(*m, profile, normals, slices);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int slices) {
  auto m = Named("Cylinder");
  slices = std::max(3, slices);
  AddLathe(*m, {{radius, -height / 2}, {radius, height / 2}}, {{1, 0}, {1, 0}}, slices);
  AddDisc(*m, radius, height / 2, 1.0f, slices);
  AddDisc(*m, radius, -height / 2, -1.0f, slices);
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int slices, int stacks) {
  auto m = Named("Capsule");
  slices = std::max(3, slices);
  stacks = std::max(1, stacks);
  const float half = std::max(0.0f, height / 2 - radius);
  std::vector<glm::vec2> profile, normals;
  for (int i = 0; i <= stacks; ++i) {  // bottom cap, from the pole up to the equator
    const float phi = -glm::half_pi<float>() + glm::half_pi<float>() * i / stacks;
    normals.push_back({std::cos(phi), std::sin(phi)});
    profile.push_back(normals.back() * radius + glm::vec2(0, -half));
  }
  for (int i = 0; i <= stacks; ++i) {  // top cap, from the equator up to the pole
    const float phi = glm::half_pi<float>() * i / stacks;
    normals.push_back({std::cos(phi), std::sin(phi)});
    profile.push_back(normals.back() * radius + glm::vec2(0, half));
  }
  AddLathe(*m, profile, normals, slices);
  return m;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3& a = positions[indices[i]];
    const glm::vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (auto& n : normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

void Mesh::UpdateBounds() const {
  if (boundsVersion_ == version_) return;
  boundsVersion_ = version_;
  boundsMin_ = boundsMax_ = positions.empty() ? glm::vec3(0.0f) : positions[0];
  for (const glm::vec3& p : positions) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
}

glm::vec3 Mesh::boundsMin() const {
  UpdateBounds();
  return boundsMin_;
}

glm::vec3 Mesh::boundsMax() const {
  UpdateBounds();
  return boundsMax_;
}

}  // namespace ft
