#pragma once
// The training balls lying beside the training spot: the three sliotars while hurling is played,
// the three footballs otherwise.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class activateTrainingBalls : public ft::Component {
 public:
  std::array<ft::Ref<ft::GameObject>, 3> objTrainingSliotars;
  std::array<ft::Ref<ft::GameObject>, 3> objTrainingFootballs;

  void Start() override;
};

}  // namespace game
