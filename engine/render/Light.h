#pragma once
// A directional light shining along its object's forward axis.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace ft {

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 1.0f;
};

}  // namespace ft
