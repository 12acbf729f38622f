#pragma once
// A training target area: when the ball enters it, the area plays its own animation.
#include "engine/scene/Component.h"

namespace game {

class script_training_score_area : public ft::Component {
 public:
  void OnTriggerEnter(ft::Collider* other) override;
};

}  // namespace game
