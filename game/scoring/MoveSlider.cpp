/*
 * Pushes the polled percentage to the slider unconditionally, so a change shows at the next
 * physics step.
 */
#include "game/scoring/MoveSlider.h"

#include "engine/ui/Slider.h"
#include "game/core/GameSignals.h"

namespace game {

void MoveSlider::FixedUpdate() {
  if (mainSlider) mainSlider->SetValue(signals::kCycleAnglePercent.Get());
}

}  // namespace game
