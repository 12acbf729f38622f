#pragma once
// Scene-wide look: the sky material and the ambient light. Scene builders set them.
#include <memory>

#include <glm/glm.hpp>

namespace ft {

class Material;

struct RenderSettings {
  static inline std::shared_ptr<Material> skybox;
  static inline glm::vec3 ambientLight{0.45f, 0.47f, 0.5f};
  // Back to no sky and the default ambient (new scenes start from this).
  static void Reset() {
    skybox.reset();
    ambientLight = glm::vec3(0.45f, 0.47f, 0.5f);
  }
};

}  // namespace ft
