/*
 * Reacts to a ball entering the trigger: the ball is marked dead, the wind is killed and, if the
 * ball was raised, its removal and the next placement are scheduled. Update only acknowledges the
 * restart key.
 */
#include "game/scenes/standins/UniversalPlaneStandIn.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/standins/NextBallHandOver.h"

namespace game::standins {

void UniversalPlaneStandIn::Update() {
  if (ft::Prefs::GetString(keys::kRestartUniversalPlane) == flags::kYes)
    ft::Prefs::SetString(keys::kRestartUniversalPlane, flags::kNo);
}

void UniversalPlaneStandIn::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("sliotar")) return;
  ft::Prefs::SetString(keys::kSliotarIsDead, flags::kYes);
  ft::Prefs::SetString(keys::kKillWind, flags::kYes);
  // Only a raised ball whose shot is not yet finished is handed over, once.
  if (!PlanePitchStatics::hasBeenRisen) return;
  // Removal comes after 1.0 s and the hand-over waits 1.1 s, so the old ball is gone before the
  // next is placed.
  scene().Destroy(other->gameObject(), kRemoveBallAfter);
  // The hand-over clears hasBeenRisen, which is what stops a second entry at the check above.
  StartCoroutine(HandOverToNextBall(playerScript));
}

}  // namespace game::standins
