/*
 * Answers the class-wide rise, hit and reset flags in that order after checking for a restart,
 * clearing each once handled.
 */
#include "game/officials/script_hurley_animation.h"

#include "engine/anim/Animation.h"
#include "game/core/GameSignals.h"

namespace game {

void script_hurley_animation::StartFunction() {
  StopClipsAndPlayAtSpeed();
  ResetStatics();
}

void script_hurley_animation::Update() {
  if (signals::kRestartHurleyAnimation.Take()) {
    StartFunction();
    return;
  }
  if (hasBeenRisen) {
    if (ft::Animation* a = Clips()) a->Play();
    PlayAgain();
    hasBeenRisen = false;
  }
  if (hasBeenHit) {
    PlayStrike();
    hasBeenHit = false;
  }
  // Handled last, so a reset in the same frame as a hit lifts the strike's block on holds.
  if (hasBeenReset) {
    struck_ = false;  // a new ball: its swing may hold again
    StartCoroutine(RewindToStart(0.0));
    hasBeenReset = false;
  }
}

}  // namespace game
