/*
 * Plays a save sound when an object with the sliotar tag enters the trigger, and latches a shared
 * flag so that further entries stay silent until it is false again.
 */
#include "game/officials/script_hurley_sound.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"

namespace game {

float script_hurley_sound::VolumeFor(float speed) {
  // A speed of 28 gives 0.8; a speed of 10 gives about 0.29, which is raised to 0.6.
  return std::clamp(speed / kFullVolumeSpeed, kQuietest, 1.0f);
}

void script_hurley_sound::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(names::tags::kSliotar)) return;
  if (!signals::kHurleySaveSoundHasBeenPlayed.IsExplicitlyFalse()) return;
  signals::kHurleySaveSoundHasBeenPlayed.Set(true);
  auto* source = gameObject()->GetComponent<ft::AudioSource>();
  if (!source) return;
  const auto* body = other->gameObject()->GetComponent<ft::Rigidbody>();
  source->volume = VolumeFor(body ? glm::length(body->velocity()) : 0.0f);
  source->Play();
}

}  // namespace game
