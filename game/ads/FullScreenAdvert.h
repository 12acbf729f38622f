#pragma once
// Full-screen adverts shown with the game's time held: the time scale is 0 from the moment the
// advert is asked for until it has closed (or could not be shown), then it goes back to what it
// was, so no ball, clock or waiting routine moves behind an advert.
namespace game::ads {

void ShowInterstitialHoldingTime();
// The reward callback does nothing: the offer grants its reward whether or not an advert is seen.
void ShowRewardedHoldingTime();

}  // namespace game::ads
