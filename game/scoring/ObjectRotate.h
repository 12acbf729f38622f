#pragma once
// A spinner: turns its object about its own up axis at 100 degrees per second of game time.
#include "engine/scene/Component.h"

namespace game {

class ObjectRotate : public ft::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  void Update() override;
};

}  // namespace game
