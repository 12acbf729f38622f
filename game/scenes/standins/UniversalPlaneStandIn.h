#pragma once
// Stand-in for the scoring plane on "universal_plane" until the judgement is built: a ball that
// enters the goal-line trigger is dead (its life timers end) and loses its wind; the ball is removed
// 1 s later and the next one placed as after a judged shot. No verdict, score or life.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game::standins {

class UniversalPlaneStandIn : public ft::Component {
 public:
  ft::Ref<ft::GameObject> gameManagerScript;  // the game manager's object
  ft::Ref<ft::GameObject> playerScript;       // the placement component's object

  static constexpr float kRemoveBallAfter = 1.0f;

  void Update() override;
  void OnTriggerEnter(ft::Collider* other) override;
};

}  // namespace game::standins
