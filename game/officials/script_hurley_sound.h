#pragma once
// On the collider of the goalkeeper's hurley: plays the save sound once per ball, louder for a
// faster ball.
#include "engine/scene/Component.h"

namespace ft {
class Collider;
}

namespace game {

class script_hurley_sound : public ft::Component {
 public:
  static constexpr float kFullVolumeSpeed = 35.0f;
  static constexpr float kQuietest = 0.6f;

  // The volume for a ball's speed: speed / 35, within 0.6 to 1.
  static float VolumeFor(float speed);

  void OnTriggerEnter(ft::Collider* other) override;
};

}  // namespace game
