#include "game/scenes/standins/StrikeRigStandIn.h"

#include "engine/prefs/Prefs.h"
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
}

}  // namespace game::standins
