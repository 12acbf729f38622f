#pragma once
// The callback of an advert load: logs the outcome in the advert's own words (the failure with its
// error, the success with the provider's response) and runs `loaded` when the load succeeded.
#include <functional>

#include "engine/ads/AdsPlatform.h"
#include "game/ads/AdSettings.h"

namespace game::ads {

std::function<void(const ft::AdLoadResult&)> LoggedLoad(AdKind kind, std::function<void()> loaded);

}  // namespace game::ads
