#pragma once
// Publishes the ball's speed twice a second ("SliotarSpeed", metres per second; 0 for a ball at
// rest) and writes it to the debug log while the ball moves. Carried by the ball.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Rigidbody;
}

namespace game {

class scriptsliotarvelocity : public ft::Component {
 public:
  ft::Ref<ft::Rigidbody> rb;  // the rigid body of the carrying object
  float floatX = 0.0f;        // the last sampled velocity
  float floatY = 0.0f;
  float floatZ = 0.0f;

  static constexpr float kSamplePeriod = 0.5f;  // seconds of game time between samples
  static constexpr float kMovingSpeed = 0.1f;   // slower counts as at rest

  void Start() override;

  // Samples the speed every kSamplePeriod for as long as the ball lives.
  ft::Routine GetSliotarVelocity();
};

}  // namespace game
