/*
 * Registers the "Continue" operation, which puts the time scale back to 1 after a pause.
 */
#include "game/flow/scriptContinueAfterPause.h"

#include "engine/runtime/Time.h"

namespace game {

void scriptContinueAfterPause::Awake() {
  RegisterOperation("Continue", [this] { Continue(); });
}

void scriptContinueAfterPause::Continue() {
  ft::Time::SetTimeScale(1.0f);
}

}  // namespace game
