#include "game/scenes/standins/StrikeRigStandIn.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefKeys.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace game::standins {

void StrikeRigStandIn::Update() {
  if (ft::Prefs::GetString(keys::kRestartHurleyAnimation) == flags::kYes)
    ft::Prefs::SetString(keys::kRestartHurleyAnimation, flags::kNo);
  if (isHurley)
    HurleyAnimationStatics::ResetStatics();
  else
    BootAnimationStatics::ResetStatics();

  ft::GameObject* camera = scene().FindWithTag("MainCamera");
  if (!camera || !generatedGoalPosts) return;
  ft::Transform& t = transform();
  t.SetPosition(camera->transform().position());
  t.LookAt(generatedGoalPosts->transform().position());
  t.Translate(kOffsetFromCamera, ft::Space::Self);
}

}  // namespace game::standins
