#pragma once
// The player's name label: set to "UserName1" when it starts.
#include "engine/scene/Component.h"

namespace game {

class scriptdisplayusername : public ft::Component {
 public:
  void Start() override;
};

}  // namespace game
