#pragma once
// An advertising provider with no network: it shows nothing and, by default, has no adverts to
// give ("no fill"), so the game takes its no-advert paths. Tests can make it fill and choose how a
// rewarded advert ends. Every call is recorded.
#include <string>
#include <vector>

#include "engine/ads/AdsPlatform.h"

namespace ft {

class NullAdsProvider : public AdsPlatform {
 public:
  bool fill = false;               // loads succeed
  bool watchedToTheEnd = true;     // a shown rewarded advert earns its reward
  std::vector<std::string> calls;  // "Initialize", "ShowBanner <unit>", "LoadRewarded <unit> [keywords]", ...

  void Initialize(std::function<void(bool ok)> done) override;
  void ShowBanner(const std::string& unitId, BannerPosition position) override;
  void HideBanner() override;
  bool bannerVisible() const override { return banner_; }
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        std::function<void(const AdLoadResult&)> done) override;
  bool interstitialReady() const override { return interstitial_; }
  void ShowInterstitial(std::function<void(const AdShowResult&)> closed) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    std::function<void(const AdLoadResult&)> done) override;
  bool rewardedReady() const override { return rewarded_; }
  void ShowRewarded(std::function<void(const AdShowResult&)> closed) override;

 private:
  void Load(bool& ready, std::function<void(const AdLoadResult&)> done);
  void Show(bool& ready, bool reward, std::function<void(const AdShowResult&)> closed);
  bool banner_ = false;
  bool interstitial_ = false;
  bool rewarded_ = false;
};

}  // namespace ft
