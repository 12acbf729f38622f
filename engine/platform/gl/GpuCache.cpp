/*
 * Mirrors CPU meshes and textures as GL objects, keyed by the source object's address. A lookup
 * compares the entry's weak pointer and version with the source, and on a mismatch refills the
 * same GL names through Upload, so a hit makes no GL calls. Entries don't keep their sources
 * alive; Sweep finds the expired ones and deletes their GL objects. Uploads, Sweep and destruction
 * need the owning GL context current.
 */
#include "engine/platform/gl/GpuCache.h"

#include <vector>

#include "engine/platform/gl/GlApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/MipChain.h"
#include "engine/render/Texture.h"

namespace ft {

namespace {

// Whether each triangle's corners have the same normal (a missing normal faces up), so that per-vertex
// lighting is one value across the triangle.
bool Faceted(const Mesh& m) {
  const auto normal = [&](uint32_t i) { return i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0); };
  // Testing t + 2 skips an incomplete last triangle (7 indices give t = 0 and 3) and doesn't wrap
  // for an empty list, which counts as faceted.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = normal(m.indices[t]);
    if (normal(m.indices[t + 1]) != a || normal(m.indices[t + 2]) != a) return false;
  }
  return true;
}

void Upload(const Mesh& m, GpuMesh& g) {
  // Names are made once; a changed mesh refills the same buffers.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  // Interleaved position, normal, texture coordinate; missing normals face up, missing uvs are 0.
  const size_t n = m.positions.size();
  std::vector<float> data;
  data.reserve(n * 8);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3 p = m.positions[i];
    const glm::vec3 nr = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
    data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The element buffer binding is part of the vertex array's state, so it is made while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  // Eight floats are 32 bytes a vertex, with the normal at byte 12 and the texture coordinate at
  // byte 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  g.indexCount = int(m.indices.size());
  g.faceted = Faceted(m);
}

void Upload(const Texture& t, unsigned& name) {
  if (!name) glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.pixels().data());
  const bool point = t.filterMode == FilterMode::Point;
  const GLint mag = point ? GL_NEAREST : GL_LINEAR;
  GLint min = mag;
  if (t.mipmaps) {
    int level = 1;
    for (const MipLevel& m : MipChain(t.pixels().data(), t.width(), t.height(), t.maxMipLevel))
      glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   m.rgba.data());
    // Without this GL expects levels down to 1 x 1, and a chain cut short would leave the texture
    // incomplete. Three mips leave level at 4, so the maximum is 3; no mips give 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    min = point ? GL_NEAREST_MIPMAP_NEAREST
                : GL_LINEAR_MIPMAP_NEAREST;  // one mip level a pixel: cheaper in software
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = t.wrapMode == WrapMode2D::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [p, e] : meshes_) Release(e.gpu);
  for (auto& [p, e] : textures_) glDeleteTextures(1, &e.name);
  if (white_) glDeleteTextures(1, &white_);
}

void GpuCache::Release(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  m = GpuMesh{};
}

const GpuMesh& GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  // A new entry has an empty weak pointer, so it fails the test below and uploads. The mesh must
  // not be null. The returned reference survives later insertions, but not the Sweep that erases
  // its entry.
  MeshEntry& e = meshes_[mesh.get()];
  // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
  if (e.source.lock() != mesh || e.version != mesh->version()) {
    e.source = mesh;
    e.version = mesh->version();
    Upload(*mesh, e.gpu);
  }
  return e.gpu;
}

unsigned GpuCache::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return WhiteTexture();
  TextureEntry& e = textures_[texture.get()];
  if (e.source.lock() != texture || e.version != texture->version()) {
    e.source = texture;
    e.version = texture->version();
    Upload(*texture, e.name);
  }
  // An upload leaves the texture bound to the active unit and a hit binds nothing, so callers
  // can't rely on the binding.
  return e.name;
}

unsigned GpuCache::WhiteTexture() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      // Entries have no destructor that frees GL objects, so these go before the erase.
      Release(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ft
