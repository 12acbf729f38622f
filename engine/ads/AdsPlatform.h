#pragma once
// The advertising platform the game talks to: initialise, a banner, interstitials and rewarded
// adverts. Providers may finish their work on any thread; every callback reaches the game through
// Post and runs on the main thread when the frame loop calls DispatchPending (once a frame), never
// inside the call that asked for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ft {

enum class BannerPosition { Top, Bottom };

// What a load asks for beyond its ad unit: the keywords it carries.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdLoadResult {
  bool loaded = false;
  std::string error;         // why not, when not loaded
  std::string responseInfo;  // the provider's account of the advert it loaded
};

struct AdShowResult {
  bool shown = false;     // the advert was on screen
  bool rewarded = false;  // rewarded adverts: watched to the end, the reward is due
  std::string error;
};

class AdsPlatform {
 public:
  virtual ~AdsPlatform() = default;

  virtual void Initialize(std::function<void(bool ok)> done) = 0;
  virtual void ShowBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  virtual bool bannerVisible() const = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                std::function<void(const AdLoadResult&)> done) = 0;
  virtual bool interstitialReady() const = 0;
  // `closed` runs when the advert has been closed (or could not be shown).
  virtual void ShowInterstitial(std::function<void(const AdShowResult&)> closed) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            std::function<void(const AdLoadResult&)> done) = 0;
  virtual bool rewardedReady() const = 0;
  virtual void ShowRewarded(std::function<void(const AdShowResult&)> closed) = 0;

  // The installed provider (not owned); null restores the null provider.
  static void Install(AdsPlatform* provider);
  static AdsPlatform& Current();

  // Thread-safe: queues a callback for the main thread.
  static void Post(std::function<void()> fn);
  // Main thread, once a frame: runs the queued callbacks in order (those they post wait a frame).
  static void DispatchPending();
};

}  // namespace ft
