/*
 * Opens the pause menu, toggles the sound and sets up the starting state of both. StartFunction
 * runs from Start and again whenever Update takes the restart key, so an in-place restart gets the
 * same set-up as a newly loaded scene.
 */
#include "game/flow/scriptShowAllButtons.h"

#include "engine/audio/AudioListener.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"

namespace game {

using namespace flowsignals;

void scriptShowAllButtons::Awake() {
  RegisterOperation("ShowAllButtons", [this] { ShowAllButtons(); });
  RegisterOperation("ToggleSound", [this] { ToggleSound(); });
}

void scriptShowAllButtons::Update() {
  if (kRestartShowAllButtons.Take()) StartFunction();
}

void scriptShowAllButtons::ShowAllButtons() {
  ft::Time::SetTimeScale(0.0f);
  kGameIsPaused.Set(true);
  flow::SetActive(pausePanel, true);
  for (const auto& b : {btnContinue, btnRestart, btnQuit}) flow::SetActive(b, true);
  flow::SetActive(pauseButton, false);
}

void scriptShowAllButtons::ToggleSound() {
  const bool muted = !kGameIsMuted.Get();
  kGameIsMuted.Set(muted);
  ApplyMute(muted);
}

void scriptShowAllButtons::StartFunction() {
  // Applies the stored flag without flipping it, unlike ToggleSound.
  ApplyMute(kGameIsMuted.Get());
  flow::SetActive(btnRestart, false);
  flow::SetActive(btnQuit, false);
  kGameIsPaused.Set(false);
  flow::SetActive(pauseButton, !kThisIsMultiplayer.Get());  // no pausing in a head-to-head match
}

void scriptShowAllButtons::ApplyMute(bool muted) {
  ft::AudioListener::SetPause(muted);
  // The listener is already paused or resumed by now, so muting works without a volume button;
  // only the picture is skipped.
  if (!volumeButton) return;
  if (auto* image = volumeButton->GetComponent<ft::Image>())
    image->sprite = volumeMaterialArray[muted ? 1 : 0];
}

}  // namespace game
