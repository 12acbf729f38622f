/*
 * Discards restart requests by calling Take on each listed key and ignoring the result.
 */
#include "game/scenes/standins/SignalStandIn.h"

#include "game/core/Signals.h"

namespace game::standins {

void SignalStandIn::Update() {
  for (const std::string& key : consumedKeys) signals::RestartRequest(key).Take();
}

}  // namespace game::standins
