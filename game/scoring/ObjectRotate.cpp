/*
 * Scales the turn by the frame time to keep the speed independent of the frame rate: a 0.02 s
 * frame turns 2 degrees.
 */
#include "game/scoring/ObjectRotate.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void ObjectRotate::Update() {
  transform().Rotate({0.0f, kDegreesPerSecond * ft::Time::deltaTime(), 0.0f}, ft::Space::Self);
}

}  // namespace game
