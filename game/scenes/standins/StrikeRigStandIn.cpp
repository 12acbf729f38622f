/*
 * Clears one sport's strike flags each frame, then poses the rig from the camera and the goal;
 * without either of those the flags are still cleared.
 */
#include "game/scenes/standins/StrikeRigStandIn.h"

#include "engine/scene/Scene.h"
#include "game/core/GameSignals.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace game::standins {

void StrikeRigStandIn::Update() {
  signals::kRestartHurleyAnimation.Take();
  if (isHurley)
    HurleyAnimationStatics::ResetStatics();
  else
    BootAnimationStatics::ResetStatics();

  ft::GameObject* camera = scene().FindWithTag("MainCamera");
  if (!camera || !generatedGoalPosts) return;
  ft::Transform& t = transform();
  t.SetPosition(camera->transform().position());
  t.LookAt(generatedGoalPosts->transform().position());
  // Comes after LookAt because the offset is in Self space: the rig must already face the goal for
  // it to mean left and down.
  t.Translate(kOffsetFromCamera, ft::Space::Self);
}

}  // namespace game::standins
