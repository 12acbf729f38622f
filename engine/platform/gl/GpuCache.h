#pragma once
// GPU copies of meshes and textures, uploaded on first use and again when their version changes;
// copies of freed meshes and textures are released by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace ft {

class Mesh;
class Texture;

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int indexCount = 0;
  bool faceted = false;  // the three corners of every triangle share one normal, bit for bit
};

class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  // The GL texture name of a texture (uploaded as RGBA8, rows bottom to top).
  unsigned TextureFor(const std::shared_ptr<Texture>& texture);
  // A 1 x 1 white texture, for untextured draws.
  unsigned WhiteTexture();
  // Releases the copies of meshes and textures no longer alive.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    unsigned name = 0;
  };
  static void Release(GpuMesh& m);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  unsigned white_ = 0;
};

}  // namespace ft
