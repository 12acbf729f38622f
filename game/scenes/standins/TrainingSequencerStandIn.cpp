#include "game/scenes/standins/TrainingSequencerStandIn.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game::standins {

using ft::Prefs;

void TrainingSequencerStandIn::Start() {
  Prefs::SetString(keys::kTrainingAllowsMiss, flags::kNo);
}

void TrainingSequencerStandIn::Update() {
  if (Prefs::GetString(keys::kRestartNextTrainingMessage) == flags::kYes)
    Prefs::SetString(keys::kRestartNextTrainingMessage, flags::kNo);
  Prefs::SetString(keys::kTrainingAllowsMiss, flags::kYes);
  if (Prefs::GetString(keys::kSelectedGameMode) != modes::kTraining && pnlTrainingText)
    pnlTrainingText->SetActive(false);
}

}  // namespace game::standins
