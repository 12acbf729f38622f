#pragma once
// Scene-wide look: the sky material (ShaderKind::Sky: `color` at the zenith, "_HorizonColor" and
// "_GroundColor"), the ambient light and distance fog. Scene builders set them.
#include <memory>

#include <glm/glm.hpp>

namespace ft {

class Material;

struct RenderSettings {
  static inline std::shared_ptr<Material> skybox;
  static inline glm::vec3 ambientLight{0.45f, 0.47f, 0.5f};
  static inline float fogDensity = 0.0f;  // per metre; 0 = no fog
  static inline glm::vec3 fogColor{0.75f, 0.82f, 0.9f};
  // Back to no sky and the default ambient (new scenes start from this).
  static void Reset() {
    skybox.reset();
    ambientLight = glm::vec3(0.45f, 0.47f, 0.5f);
    fogDensity = 0.0f;
    fogColor = glm::vec3(0.75f, 0.82f, 0.9f);
  }
};

}  // namespace ft
