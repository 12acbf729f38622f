#pragma once
// The splash screen: fixes the sport, shows that sport's picture and after 3 s leads to the policy
// notice until the policy has been accepted, then to the main menu.
#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
}

namespace game {

class scriptSplashscreen : public ft::Component {
 public:
  std::array<std::shared_ptr<ft::Texture>, 2> backTextureArray;  // 0 hurling, 1 football
  ft::Ref<ft::GameObject> objBackground;                         // carries a raw image
  float secondsShown = 3.0f;

  void Start() override;

 private:
  ft::Routine LeaveAfter(float seconds);
};

}  // namespace game
