#include "game/ads/ScriptDisplayAds.h"

#include "engine/ads/AdsPlatform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdLoadLog.h"
#include "game/ads/AdSettings.h"
#include "game/ads/FullScreenAdvert.h"
#include "game/core/GameSignals.h"

namespace game {

void ScriptDisplayAds::Awake() {
  RegisterOperation("ShowAd", [this] { ShowAd(); });
}

void ScriptDisplayAds::Start() {
  if (!ads::AdsEnabled()) return;
  strRewardedAndroid = ads::AdUnitId(ads::AdKind::Rewarded, IsHurling(signals::kHurlingOrFootball.Get()));
  ft::AdsPlatform::Current().LoadRewarded(strRewardedAndroid, ads::KeywordRequest(),
                                          ads::LoggedLoad(ads::AdKind::Rewarded, [self = ft::Ref(this)] {
                                            if (self) self->rewarded = true;
                                          }));
}

void ScriptDisplayAds::ShowAd() {
  if (objTextInfo) objTextInfo->text.clear();
  if (adPanel) adPanel->SetActive(false);
  signals::kExtraLifeRequested.Set(signals::OfferAnswer::Yes);
  // Time runs again before the advert, which holds it afresh while it is up.
  ft::Time::SetTimeScale(1.0f);
  RequestRewarded();
}

void ScriptDisplayAds::RequestRewarded() {
  if (!rewarded || !ads::AdsEnabled() || !ft::AdsPlatform::Current().rewardedReady()) return;
  rewarded = false;  // shown once: a later accept in this visit grants the reward without one
  ads::ShowRewardedHoldingTime();
}

}  // namespace game
