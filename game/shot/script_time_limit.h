#pragma once
// The time-limit volume: a trigger the ball reaches on its way to the goal. Entering it slows the ball
// (more drag) and cuts its remaining life to 1.9 s. It also keeps the collision boxes of the hurley, the
// goalkeepers and the hands active.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class script_time_limit : public ft::Component {
 public:
  // Scene data, in declaration order.
  ft::Ref<ft::GameObject> universalScript;  // the scoring plane; not used by the behaviour
  ft::Ref<ft::GameObject> boxHurley;
  ft::Ref<ft::GameObject> boxGoalkeeper;
  ft::Ref<ft::GameObject> boxGoalkeeperFootball;
  ft::Ref<ft::GameObject> boxLeftHand;
  ft::Ref<ft::GameObject> boxRightHand;

  static constexpr float kHurlingDrag = 1.0f;
  static constexpr float kFootballDrag = 0.5f;

  void Awake() override;
  void Start() override { StartFunction(); }
  void Update() override;
  void OnTriggerEnter(ft::Collider* other) override;

  // Activates the five collision boxes.
  void StartFunction() { SetBoxesActive(true); }
  // Complete but started by no component: after about 60 short waits of a live ball, asks for the
  // ball's early end and switches the collision boxes off.
  ft::Routine CheckIfSliotarCanBeDestroyedEarly();

 private:
  void SetBoxesActive(bool active);
};

}  // namespace game
