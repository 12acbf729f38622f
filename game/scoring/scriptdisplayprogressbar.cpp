/*
 * Disables the camera outside the timed game, checking the mode once at start, so later mode
 * changes have no effect here.
 */
#include "game/scoring/scriptdisplayprogressbar.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"

namespace game {

void scriptdisplayprogressbar::Start() {
  if (signals::kSelectedGameMode.Get() == modes::kTimedGame) return;
  if (auto* camera = gameObject()->GetComponent<ft::Camera>()) camera->enabled = false;
}

}  // namespace game
