#pragma once
// The advert offer panel's decline action: answers "NO", hides the panel and lets the game run.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class script_unpause : public ft::Component {
 public:
  ft::Ref<ft::GameObject> objPanelAds;

  void Awake() override;
  void UnPause();
};

}  // namespace game
