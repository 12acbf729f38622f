#pragma once
// Small meshes drawn together: each added mesh is put into world space on the CPU, with its
// material's colour on every vertex and its texture tiling applied to the coordinates, so that
// meshes sharing a shader variant, a texture and face culling take one draw call between them (the
// software rasteriser pays for every call's set-up; a figure is two dozen small parts).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ft {

class Material;
class Mesh;

class MeshBatch {
 public:
  // Meshes with more vertices than this are drawn on their own: copying them every frame would
  // cost more than the call it saves.
  static constexpr size_t kMaxVertices = 1024;
  // The vertex attribute that carries the material colour (white for meshes drawn on their own).
  static constexpr unsigned kTintAttribute = 3;

  MeshBatch() = default;
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;
  ~MeshBatch();

  void Add(const Mesh& mesh, const glm::mat4& model, const Material& material, bool textured);
  // Draws everything added since the last Draw as one call (the current program's uModel and
  // uNormalMatrix the identity, uColor white, uUvTransform none); returns its triangle count.
  int Draw();

 private:
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace ft
