#include "game/scoring/MoveSlider.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"

namespace game {

void MoveSlider::FixedUpdate() {
  if (mainSlider) mainSlider->SetValue(ft::Prefs::GetFloat(keys::kCycleAnglePercent));
}

}  // namespace game
