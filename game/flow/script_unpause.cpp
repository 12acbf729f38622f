/*
 * Registers "UnPause", the refusal of the advert offer.
 */
#include "game/flow/script_unpause.h"

#include "engine/runtime/Time.h"
#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"

namespace game {

void script_unpause::Awake() {
  RegisterOperation("UnPause", [this] { UnPause(); });
}

void script_unpause::UnPause() {
  flowsignals::kExtraLifeRequested.Set(signals::OfferAnswer::No);
  flow::SetActive(objPanelAds, false);
  // The clock's ExtraTimeOffer waits on game time, so it notices the answer only after this.
  ft::Time::SetTimeScale(1.0f);
}

}  // namespace game
