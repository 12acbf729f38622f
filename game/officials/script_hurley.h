#pragma once
// Keeps a strike rig where the player sees it: at the camera, facing the goal posts, a little left
// and down. For a penalty it turns the camera to the penalty view and sets the rig once, and pins
// the goalkeeper on the ground in front of the net for as long as the penalty lasts.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/shot/script_Player.h"

namespace game {

class script_hurley : public ft::Component {
 public:
  // The objects whose transforms the rig uses.
  ft::Ref<ft::GameObject> generatedGoalPosts;
  ft::Ref<ft::GameObject> penaltyLookAtTransform;
  ft::Ref<ft::GameObject> goalkeeperTransform;
  std::string strHurlingOrFootball;  // "H" or "F"

  static constexpr ft::Vector3 kOffsetFromCamera{-0.2f, -0.4f, 0.0f};  // in the rig's own axes
  // The goalkeeper's spot during a penalty: on its line in the goal mouth, feet on the ground.
  static constexpr ft::Vector3 kPenaltyKeeperSpot{-3.25f, 0.0f, script_Player::kGoalkeeperPenaltyZ};
  static constexpr ft::Vector3 kPenaltyRigPosition{-3.41f, -0.06f, -14.09f};
  static constexpr ft::Vector3 kPenaltyRigEuler{-11.557f, -1.053f, 0.0f};
  static constexpr float kPenaltyCameraRiseHurling = 0.5f;
  static constexpr float kPenaltyCameraRiseFootball = 1.1f;
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  void Start() override { SetHurlingOrFootball(); }
  void Update() override;
  void SetHurlingOrFootball();
};

}  // namespace game
