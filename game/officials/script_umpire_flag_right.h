#pragma once
// On the point flag: starts the flag's own animator ("AnimPar" 1) when a point is scored, and sets
// it back to 0 with every new ball, so that each point starts it again.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Animator;
}

namespace game {

class script_umpire_flag_right : public ft::Component {
 public:
  ft::Ref<ft::Animator> anim;

  void Start() override;
  void Update() override;
};

}  // namespace game
