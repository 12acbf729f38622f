#pragma once
// The goal posts' sound: a ball that touches the woodwork's trigger plays the post's own audio source
// and stops the wind acting on the ball.
#include "engine/scene/Component.h"

namespace game {

class script_post : public ft::Component {
 public:
  void OnTriggerEnter(ft::Collider* other) override;
};

}  // namespace game
