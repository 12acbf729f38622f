#pragma once
// Triangle mesh data: positions, normals, texture coordinates and indices. Triangles wind so that
// (b - a) x (c - a) points along the outward normal. The procedural shapes are centred on the
// origin; the renderer uploads a mesh on first use and again when `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ft {

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Horizontal rectangle in the x-z plane facing +y, split into segX x segZ cells.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int segX = 1, int segZ = 1);
  // Upright rectangle in the x-y plane facing -z (towards a viewer behind it), split into cells.
  static std::shared_ptr<Mesh> Quad(float width, float height, int segX = 1, int segY = 1);
  static std::shared_ptr<Mesh> Box(const glm::vec3& size);
  static std::shared_ptr<Mesh> Sphere(float radius, int slices = 24, int stacks = 16);
  // Upright along y, from -height/2 to +height/2, with caps.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int slices = 16);
  // Upright along y, total height `height` (at least 2 x radius) including the round ends.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int slices = 16, int stacks = 8);

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Recomputes smooth normals from the triangles (after moving vertices).
  void RecalculateNormals();
  // Call after changing the data so that the renderer uploads it again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  // Corners of the box around the positions, as of the last Apply (or creation).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;

 private:
  void UpdateBounds() const;
  uint64_t version_ = 1;
  mutable uint64_t boundsVersion_ = 0;
  mutable glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace ft
