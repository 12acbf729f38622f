#include "game/ads/FullScreenAdvert.h"

#include "engine/ads/AdsPlatform.h"
#include "engine/runtime/Time.h"

namespace game::ads {

namespace {

// Holds the time and hands back the callback that releases it.
std::function<void(const ft::AdShowResult&)> HoldTime() {
  const float before = ft::Time::timeScale();
  ft::Time::SetTimeScale(0.0f);
  return [before](const ft::AdShowResult&) { ft::Time::SetTimeScale(before); };
}

}  // namespace

void ShowInterstitialHoldingTime() {
  ft::AdsPlatform::Current().ShowInterstitial(HoldTime());
}

void ShowRewardedHoldingTime() {
  ft::AdsPlatform::Current().ShowRewarded(HoldTime());
}

}  // namespace game::ads
