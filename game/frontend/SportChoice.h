#pragma once
// The sport switch of the game-select scene: two buttons, the chosen sport's at full strength. Choosing
// writes "HurlingOrFootball" ("H" or "F"), which the game scene reads when a mode starts.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Button;
}  // namespace ft

namespace game {

class SportChoice : public ft::Component {
 public:
  std::array<ft::Ref<ft::Button>, 2> buttons;  // 0 hurling, 1 football

  void Awake() override;
  void Start() override { Show(); }

 private:
  void Show();
};

}  // namespace game
