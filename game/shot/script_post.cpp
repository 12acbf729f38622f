/*
 * Reports ball contact through kKillWind, which script_sliotar polls in Update to zero its
 * constant force.
 */
#include "game/shot/script_post.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"

namespace game {

void script_post::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("sliotar")) return;
  // Without an audio source the wind flag is still set.
  if (auto* sound = gameObject()->GetComponent<ft::AudioSource>()) sound->Play();
  signals::kKillWind.Set(true);
}

}  // namespace game
