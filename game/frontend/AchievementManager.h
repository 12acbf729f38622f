#pragma once
// The count of achieved levels, "N/44", redrawn every frame from "achievement1 status".
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
}

namespace game {

class AchievementManager : public ft::Component {
 public:
  ft::Ref<ft::GameObject> txtInfo;  // carries the text label

  void Update() override;
};

}  // namespace game
