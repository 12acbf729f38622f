#pragma once
// Shows the bonus won ("bonus achieved") on its label until the bonus is cleared.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class script_bonus_text : public ft::Component {
 public:
  std::string strBonusNow;
  std::string strBonusPrevious;
  ft::Ref<ft::GameObject> objTextBonus;  // carries the label

  void Update() override;
};

}  // namespace game
