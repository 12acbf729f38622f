/*
 * Gathers transformed meshes in CPU arrays and draws them as one indexed triangle list. Add
 * appends vertices and rebased indices without touching GL; Draw uploads both arrays, issues the
 * call and empties them for the next group. Draw takes the program and texture as already set by
 * its caller.
 */
#include "engine/platform/gl/MeshBatch.h"

#include "engine/platform/gl/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ft {

namespace {
// Position, normal, texture coordinate, colour.
constexpr int kFloatsPerVertex = 12;
}  // namespace

MeshBatch::~MeshBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

void MeshBatch::Add(const Mesh& mesh, const glm::mat4& model, const Material& material, bool textured) {
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: scaling x
  // by 2 turns (1, 1, 0) into (0.5, 1, 0). The result isn't normalised here.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::vec2 scale = textured ? material.textureScale : glm::vec2(1.0f);
  const glm::vec2 offset = textured ? material.textureOffset : glm::vec2(0.0f);
  const glm::vec4 c = material.color;
  // Taken before the insertions: with 1200 floats held, base is 100 and the mesh's index 2 becomes
  // 102.
  const auto base = uint32_t(vertices_.size() / kFloatsPerVertex);
  const size_t n = mesh.positions.size();
  for (size_t i = 0; i < n; ++i) {
    // Missing normals face up and missing coordinates are 0, as for meshes drawn on their own.
    const glm::vec3 p = glm::vec3(model * glm::vec4(mesh.positions[i], 1.0f));
    const glm::vec3 nr = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0));
    const glm::vec2 uv = (i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f)) * scale + offset;
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  for (uint32_t index : mesh.indices) indices_.push_back(base + index);
}

int MeshBatch::Draw() {
  const auto count = GLsizei(indices_.size());
  if (count > 0) {
    if (!vao_) {
      glGenVertexArrays(1, &vao_);
      glGenBuffers(1, &vbo_);
      glGenBuffers(1, &ebo_);
      glBindVertexArray(vao_);
      glBindBuffer(GL_ARRAY_BUFFER, vbo_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
      const GLsizei stride = kFloatsPerVertex * sizeof(float);
      const int sizes[] = {3, 3, 2, 4};
      // The offset runs 0, 3, 6, 8 in floats, so the colour, attribute 3, starts at byte 32 of 48.
      for (int a = 0, at = 0; a < 4; at += sizes[a++]) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(size_t(at) * sizeof(float)));
      }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // ebo_ needs no new bind, as the vertex array brings it back; GL_ARRAY_BUFFER isn't part of
    // that state, hence the bind above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }
  vertices_.clear();
  indices_.clear();
  return int(count / 3);
}

}  // namespace ft
