#pragma once
// An advertising provider with no network: it always has an advert, one of the house adverts it was
// given (taken in turn), and draws it itself over the active scene. The banner is a strip across the
// top or bottom of the screen; interstitial and rewarded adverts fill the screen for `seconds` of
// real time, with a close button. A rewarded advert counts as watched when it was not closed early.
// The panel lives in the active scene: a scene change takes it down and reports it closed.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/AdsPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {

struct HouseAdvert {
  std::string headline;  // the large line
  std::string body;      // a sentence or two under it
  std::string action;    // the call to action, on its own strip
  glm::vec4 background{0.1f, 0.1f, 0.1f, 1.0f};
  glm::vec4 accent{1.0f};
};

class HouseAdsProvider : public AdsPlatform {
 public:
  explicit HouseAdsProvider(std::vector<HouseAdvert> adverts);

  // How long a full-screen advert stays up before it closes by itself (real seconds).
  double seconds = 5.0;

  // Names of the objects drawn, for tests and scripts.
  static constexpr const char* kBannerName = "HouseAdBanner";
  static constexpr const char* kBannerStripName = "HouseAdStrip";
  static constexpr const char* kFullScreenName = "HouseAdFullScreen";
  static constexpr const char* kCloseName = "HouseAdClose";

  void Initialize(std::function<void(bool ok)> done) override;
  void ShowBanner(const std::string& unitId, BannerPosition position) override;
  void HideBanner() override;
  bool bannerVisible() const override { return static_cast<bool>(banner_); }
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        std::function<void(const AdLoadResult&)> done) override;
  bool interstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(std::function<void(const AdShowResult&)> closed) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    std::function<void(const AdLoadResult&)> done) override;
  bool rewardedReady() const override { return rewardedReady_; }
  void ShowRewarded(std::function<void(const AdShowResult&)> closed) override;

  // Whether a full-screen advert is up now.
  bool fullScreenVisible() const { return static_cast<bool>(fullScreen_); }

 private:
  void Load(bool& ready, std::function<void(const AdLoadResult&)> done);
  void ShowFullScreen(bool& ready, bool rewarded, std::function<void(const AdShowResult&)> closed);
  const HouseAdvert& Next();

  std::vector<HouseAdvert> adverts_;
  size_t next_ = 0;
  Ref<GameObject> banner_;
  Ref<GameObject> fullScreen_;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
};

}  // namespace ft
