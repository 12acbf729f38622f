/*
 * Disallows misses at Start and allows them from the first Update on, while hiding the message
 * panel outside training.
 */
#include "game/scenes/standins/TrainingSequencerStandIn.h"

#include "game/core/GameSignals.h"

namespace game::standins {

void TrainingSequencerStandIn::Start() {
  signals::kTrainingAllowsMiss.Set(false);
}

void TrainingSequencerStandIn::Update() {
  signals::kRestartNextTrainingMessage.Take();
  signals::kTrainingAllowsMiss.Set(true);
  // Repeated every frame, so a panel switched on elsewhere outside training is hidden again at the
  // next Update.
  if (signals::kSelectedGameMode.Get() != modes::kTraining && pnlTrainingText)
    pnlTrainingText->SetActive(false);
}

}  // namespace game::standins
