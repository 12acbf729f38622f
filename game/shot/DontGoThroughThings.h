#pragma once
// Measures the ball's collider when the ball starts: its smallest extent, the distance a frame's
// move must exceed to risk passing through a thin object. The engine's continuous collision
// detection keeps fast balls from tunnelling, so nothing acts on the measurement.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Collider;
}

namespace game {

class DontGoThroughThings : public ft::Component {
 public:
  ft::Ref<ft::Collider> myCollider;  // the ball's collider, found at start
  float minimumExtent = 0.0f;        // world diameter of a sphere collider; smallest side of a box

  void Start() override;
};

}  // namespace game
