#include "game/shot/script_post.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefKeys.h"

namespace game {

void script_post::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("sliotar")) return;
  if (auto* sound = gameObject()->GetComponent<ft::AudioSource>()) sound->Play();
  ft::Prefs::SetString(keys::kKillWind, flags::kYes);
}

}  // namespace game
