#pragma once
// Stand-in for the strike rigs on "hurley" and "boot" until their animations are built: it takes the
// class-wide strike requests the ball raises (reset, risen, hit) and clears them, takes the rigs'
// restart key, and keeps the rig where the player sees it: at the camera, facing the goal, a little
// left and down.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game::standins {

class StrikeRigStandIn : public ft::Component {
 public:
  bool isHurley = true;  // the hurley's flags, else the boot's
  ft::Ref<ft::GameObject> generatedGoalPosts;

  static constexpr ft::Vector3 kOffsetFromCamera{-0.2f, -0.4f, 0.0f};  // in the rig's own axes

  void Update() override;
};

}  // namespace game::standins
