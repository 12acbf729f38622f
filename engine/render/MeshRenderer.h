#pragma once
// Draws a mesh with the object's transform. Several materials are drawn over each other in order
// (the first is the main one); `layer` picks which cameras see it (their culling mask).
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace ft {

class Mesh;
class Material;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
    if (mat) materials.push_back(std::move(mat));
  }

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  int layer = 0;  // 0..31

  // The first material, or null when there is none.
  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
  void SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
      materials.push_back(std::move(m));
    else
      materials.front() = std::move(m);
  }
};

}  // namespace ft
