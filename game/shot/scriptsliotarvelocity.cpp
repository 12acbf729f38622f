/*
 * Samples the ball's rigid body in an endless coroutine begun by Start, which looks up the body
 * first because the loop reads it before its first wait.
 */
#include "game/shot/scriptsliotarvelocity.h"

#include <charconv>
#include <string>

#include <glm/geometric.hpp>

#include "engine/device/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {
std::string Shortest(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

void scriptsliotarvelocity::Start() {
  rb = gameObject()->GetComponent<ft::Rigidbody>();
  StartCoroutine(GetSliotarVelocity());
}

ft::Routine scriptsliotarvelocity::GetSliotarVelocity() {
  for (;;) {
    // Without a rigid body the velocity counts as zero, so a speed of 0 is published.
    const ft::Vector3 v = rb ? rb->velocity() : ft::Vector3(0.0f);
    floatX = v.x;
    floatY = v.y;
    floatZ = v.z;
    const float speed = glm::length(v);
    // The float fields keep the raw velocity even when a speed of 0.1 or less is published as 0.
    if (speed > kMovingSpeed) {
      ft::Debug::Log("sliotar speed is " + Shortest(speed));
      signals::kSliotarSpeed.Set(speed);
    } else {
      signals::kSliotarSpeed.Set(0.0f);
    }
    co_await ft::WaitForSeconds(kSamplePeriod);
  }
}

}  // namespace game
