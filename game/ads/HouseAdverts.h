#pragma once
// The house's own adverts, drawn by the house provider: invitations to the game's other modes.
#include <vector>

#include "engine/ads/HouseAdsProvider.h"

namespace game::ads {

std::vector<ft::HouseAdvert> HouseAdverts();

// Makes the house provider, with these adverts, the one every advert goes through (in the window and
// in the browser; headless runs keep the null provider).
void InstallHouseAdverts();

}  // namespace game::ads
