/*
 * Stands in for an advert network by logging each request and turning `fill` into its outcome.
 * Loads set a ready flag per advert kind, shows use it up, and results go back through Post, so
 * callers meet the same delayed callbacks as with a drawing provider.
 */
#include "engine/ads/NullAdsProvider.h"

namespace ft {

namespace {

// " [k1 k2]" for a request with keywords, "" for one without.
std::string Keywords(const AdRequest& request) {
  if (request.keywords.empty()) return "";
  std::string s = " [";
  for (size_t i = 0; i < request.keywords.size(); ++i) s += (i ? " " : "") + request.keywords[i];
  return s + "]";
}

}  // namespace

void NullAdsProvider::Initialize(std::function<void(bool ok)> done) {
  calls.push_back("Initialize");
  if (done) Post([done] { done(true); });
}

void NullAdsProvider::ShowBanner(const std::string& unitId, BannerPosition) {
  calls.push_back("ShowBanner " + unitId);
  // With `fill` off, this also clears a banner that was counted as visible before.
  banner_ = fill;
}

void NullAdsProvider::HideBanner() {
  calls.push_back("HideBanner");
  banner_ = false;
}

void NullAdsProvider::Load(bool& ready, std::function<void(const AdLoadResult&)> done) {
  // A load without fill drops an advert that was ready earlier. The result is built now, so
  // changing `fill` before the callback runs does not alter it.
  ready = fill;
  const AdLoadResult r{fill, fill ? "" : "No fill", fill ? "null advert" : ""};
  if (done) Post([done, r] { done(r); });
}

// The outcome is settled at the call and only its delivery waits. A second show without a new load
// therefore reports "No advert loaded".
void NullAdsProvider::Show(bool& ready, bool reward, std::function<void(const AdShowResult&)> closed) {
  AdShowResult r;
  if (ready) {
    r.shown = true;
    r.rewarded = reward;
  } else {
    r.error = "No advert loaded";
  }
  ready = false;  // an advert shows once
  if (closed) Post([closed, r] { closed(r); });
}

void NullAdsProvider::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                       std::function<void(const AdLoadResult&)> done) {
  calls.push_back("LoadInterstitial " + unitId + Keywords(request));
  Load(interstitial_, std::move(done));
}

void NullAdsProvider::ShowInterstitial(std::function<void(const AdShowResult&)> closed) {
  calls.push_back("ShowInterstitial");
  Show(interstitial_, false, std::move(closed));
}

void NullAdsProvider::LoadRewarded(const std::string& unitId, const AdRequest& request,
                                   std::function<void(const AdLoadResult&)> done) {
  calls.push_back("LoadRewarded " + unitId + Keywords(request));
  Load(rewarded_, std::move(done));
}

void NullAdsProvider::ShowRewarded(std::function<void(const AdShowResult&)> closed) {
  calls.push_back("ShowRewarded");
  Show(rewarded_, watchedToTheEnd, std::move(closed));
}

}  // namespace ft
