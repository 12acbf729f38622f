/*
 * Polls class-wide flags each frame. A restart comes first and clears the hit flag, so a hit
 * pending in that frame is dropped.
 */
#include "game/officials/script_boot_animation.h"

#include "game/core/GameSignals.h"

namespace game {

void script_boot_animation::StartFunction() {
  StopClipsAndPlayAtSpeed();
  hasBeenHit = false;
  hasBeenReset = false;
}

void script_boot_animation::Update() {
  if (signals::kRestartHurleyAnimation.Take()) {
    StartFunction();
    return;
  }
  if (hasBeenHit) {
    PlayStrike();
    hasBeenHit = false;
  }
}

}  // namespace game
