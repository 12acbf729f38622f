#pragma once
// A cloth on its object's mesh (flag, goal net). The window's renderer waves the vertices in the
// direction of the accelerations, more towards the free parts of the cloth; headless nothing moves.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace ft {

// Which parts of the mesh hang still, by texture coordinate.
enum class ClothPinning {
  LeftEdge,  // u = 0 is fixed (a flag on its pole); the cloth moves more towards u = 1
  Border     // the whole border is fixed (a net on its frame); the middle moves most
};

class Cloth : public Component {
 public:
  glm::vec3 externalAcceleration{0.0f};  // world axes, m/s^2 (wind)
  glm::vec3 randomAcceleration{0.0f};    // flutter amplitude on each world axis
  ClothPinning pinning = ClothPinning::LeftEdge;
  float stiffness = 1.0f;  // higher moves less
};

}  // namespace ft
