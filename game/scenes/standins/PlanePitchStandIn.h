#pragma once
// Stand-in for the pitch plane on "plane_pitch" until misses are settled: it owns the class-wide
// risen and shot flags' resets, and when a ball's time is up ("Sliotar Can Be Destroyed after X
// secs" = "YES") it removes the ball and places the next one. No message, record or life.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game::standins {

class PlanePitchStandIn : public ft::Component {
 public:
  ft::Ref<ft::GameObject> playerScript;       // the placement component's object
  ft::Ref<ft::GameObject> gameManagerScript;  // the game manager's object

  void Start() override;
  void Update() override;
};

}  // namespace game::standins
