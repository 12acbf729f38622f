/*
 * Runs the fill as a coroutine that writes the material once a second, while the frame update
 * takes the restart and extra-time signals. Both signals stop the running fill before starting
 * another, so that two fills do not step the shared counter at once.
 */
#include "game/flow/CiclularProgress.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/flow/FlowSignals.h"

namespace game {

using namespace flowsignals;

namespace {
constexpr std::string_view kProgress = "_Progress";
}

void CiclularProgress::Update() {
  if (kRestartCircularProgress.Take()) {
    StartFunction();
    return;
  }
  if (kFifteenSecondsButtonHasBeenPressed.Get()) {
    kFifteenSecondsButtonHasBeenPressed.Set(false);
    StopCoroutine(fillRoutine);
    fillRoutine = StartCoroutine(RadialProgressExtra15Secs());
  }
}

void CiclularProgress::StartFunction() {
  StopCoroutine(fillRoutine);
  SetProgress(kEmpty);
  fillRoutine = StartCoroutine(RadialProgress());
}

ft::Routine CiclularProgress::Fill(float from) {
  for (i = from; i <= kLastStep; i += 1.0f) {
    // Step 0 gives 0.047 and step 60 about 0.970, so the ring stays just short of full.
    SetProgress(i / kStepsPerRing + kEmpty);
    co_await ft::WaitForSeconds(1.0);
    if (kSecondsHaveBeenAdded.Get()) {
      kSecondsHaveBeenAdded.Clear();
      // The loop still adds 1 afterwards: a bonus at step 30 continues at 21, and one at step 5
      // continues at -4, which SetProgress clamps to 0.
      i -= kBonusSteps;
    }
  }
}

ft::Material* CiclularProgress::RingMaterial() const {
  auto* renderer = gameObject()->GetComponent<ft::MeshRenderer>();
  return renderer ? renderer->material() : nullptr;
}

void CiclularProgress::SetProgress(float value) {
  if (ft::Material* m = RingMaterial()) m->SetFloat(kProgress, std::clamp(value, 0.0f, 1.0f));
}

float CiclularProgress::Progress() const {
  ft::Material* m = RingMaterial();
  return m ? m->GetFloat(kProgress) : 0.0f;
}

}  // namespace game
