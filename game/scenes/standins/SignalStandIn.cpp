#include "game/scenes/standins/SignalStandIn.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game::standins {

void SignalStandIn::Update() {
  for (const std::string& key : consumedKeys)
    if (ft::Prefs::GetString(key) == flags::kYes) ft::Prefs::SetString(key, flags::kNo);
}

}  // namespace game::standins
