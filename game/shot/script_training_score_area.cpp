/*
 * Plays the Animation on the area's own object when a collider tagged as the ball enters; an
 * object without that component does nothing.
 */
#include "game/shot/script_training_score_area.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneNames.h"

namespace game {

void script_training_score_area::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(names::tags::kSliotar)) return;
  if (auto* animation = gameObject()->GetComponent<ft::Animation>()) animation->Play();
}

}  // namespace game
