/*
 * Toggles the back-key panel and the time scale together. Update passes the key through
 * KeyIgnored, while the registered Pause operation calls Pause directly, without that check. The
 * paused flag is raised at once on opening but cleared by a delayed routine on closing.
 */
#include "game/flow/scripthidepausepanel.h"

#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/flow/FlowSignals.h"

namespace game {

void scripthidepausepanel::Awake() {
  RegisterOperation("Pause", [this] { Pause(); });
  RegisterOperation("Quit", [this] { Quit(); });
}

void scripthidepausepanel::Start() {
  canvas = scene().Find(kCanvasName, true);
  if (canvas) canvas->SetActive(false);
}

void scripthidepausepanel::Update() {
  if (ft::Input::GetKeyDown(ft::KeyCode::Escape) && !KeyIgnored()) Pause();
}

bool scripthidepausepanel::KeyIgnored() const {
  if (flowsignals::kThisIsMultiplayer.Get()) return true;
  // A scale of 0 with the canvas hidden means something else froze the game; with it shown, the
  // key must still work to close it.
  const bool shown = canvas && canvas->activeSelf();
  return !shown && ft::Time::timeScale() == 0.0f;
}

void scripthidepausepanel::Pause() {
  // Read before anything changes: the time scale, not the canvas, decides whether this call
  // freezes or releases.
  const bool showing = ft::Time::timeScale() != 0.0f;
  if (canvas) canvas->SetActive(!canvas->activeSelf());
  ft::Time::SetTimeScale(showing ? 0.0f : 1.0f);
  // Taps on the panel never reach the ball: none is taken until a moment after it closes.
  StopCoroutine(releaseTaps_);
  if (showing)
    flowsignals::kGameIsPaused.Set(true);
  else
    releaseTaps_ = StartCoroutine(ReleaseTaps());
}

// Reopening within the delay stops this routine, which would otherwise clear the flag under an
// open panel.
ft::Routine scripthidepausepanel::ReleaseTaps() {
  co_await ft::WaitForSeconds(kTapDelaySeconds);
  flowsignals::kGameIsPaused.Set(false);
}

void scripthidepausepanel::Quit() {
  ft::Application::Quit();
}

}  // namespace game
