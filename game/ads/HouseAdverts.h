#pragma once
// The house's own adverts, drawn by the house provider: invitations to the game's other modes.
#include <vector>

#include "engine/ads/HouseAdsProvider.h"

namespace game::ads {

std::vector<ft::HouseAdvert> HouseAdverts();

}  // namespace game::ads
