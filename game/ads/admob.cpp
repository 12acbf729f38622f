/*
 * Cycles one banner: shows it, polls the shared signal once per step, takes the banner down when
 * the signal turns false, then starts over.
 */
#include "game/ads/admob.h"

#include "engine/ads/AdsPlatform.h"
#include "game/ads/AdSettings.h"
#include "game/core/GameSignals.h"

namespace game {

void admob::Start() {
  if (!ads::AdsEnabled()) return;
  strBannerAndroid = ads::AdUnitId(ads::AdKind::Banner, IsHurling(signals::kHurlingOrFootball.Get()));
  StartCoroutine(RequestBanner());
}

void admob::OnDestroy() {
  DestroyBanner();
}

ft::Routine admob::RequestBanner() {
  for (;;) {
    signals::kShowAdBanner.Set(false);
    co_await ft::WaitForSeconds(kStep);
    ft::AdsPlatform::Current().ShowBanner(strBannerAndroid, ft::BannerPosition::Bottom);
    bannerView = true;
    signals::kShowAdBanner.Set(true);
    while (signals::kShowAdBanner.Get()) co_await ft::WaitForSeconds(kStep);
    DestroyBanner();
  }
}

void admob::DestroyBanner() {
  // The flag makes this a no-op when no banner is up, as on destruction during the first wait or
  // with adverts off.
  if (!bannerView) return;
  ft::AdsPlatform::Current().HideBanner();
  bannerView = false;
}

}  // namespace game
