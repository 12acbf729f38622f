/*
 * Closes the pause menu through a coroutine, so the pause flag clears later than the visible
 * change.
 */
#include "game/flow/scriptHideAllButtons.h"

#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"

namespace game {

void scriptHideAllButtons::Awake() {
  RegisterOperation("HideAllButtons", [this] { HideAllButtons(); });
}

void scriptHideAllButtons::HideAllButtons() {
  StartCoroutine(Hide());
}

ft::Routine scriptHideAllButtons::Hide() {
  for (const auto& b : {btnContinue, btnRestart, btnQuit}) flow::SetActive(b, false);
  flow::SetActive(pausePanel, false);
  flow::SetActive(pauseButton, true);
  // Game time: at scale 0 this wait would not end, so the continue action must set 1.
  co_await ft::WaitForSeconds(kTapDelaySeconds);
  flowsignals::kGameIsPaused.Set(false);
}

}  // namespace game
