// The advertising interface's delivery: results come on the main thread's dispatch, never inside
// the call, in order, including those posted from another thread; the null provider's outcomes.
#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/AdsPlatform.h"
#include "engine/ads/NullAdsProvider.h"

namespace ft {
namespace {

// The queue of posted callbacks is static, so leftovers from an earlier test are run off before
// this provider goes in. The destructor uninstalls the provider before the member it points to is
// destroyed.
class AdsDispatchTest : public testing::Test {
 protected:
  AdsDispatchTest() {
    AdsPlatform::DispatchPending();
    AdsPlatform::Install(&ads);
  }
  ~AdsDispatchTest() override { AdsPlatform::Install(nullptr); }
  NullAdsProvider ads;
};

TEST_F(AdsDispatchTest, ResultsArriveAtDispatchInOrder) {
  std::vector<std::string> seen;
  AdsPlatform::Current().Initialize([&](bool ok) { seen.push_back(ok ? "init" : "init failed"); });
  // Joining the worker before the next call fixes the order of the queue: init, the worker's empty
  // callback, then the load result.
  std::thread worker([] { AdsPlatform::Post([] {}); });
  worker.join();
  AdsPlatform::Current().LoadRewarded("unit-r", {}, [&](const AdLoadResult& r) { seen.push_back(r.error); });
  EXPECT_TRUE(seen.empty()) << "nothing runs inside the call";
  AdsPlatform::DispatchPending();
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "No fill"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"Initialize", "LoadRewarded unit-r"}));
}

TEST_F(AdsDispatchTest, RewardedOutcomes) {
  struct Case {
    bool fill, watched;
    bool shown, rewarded;
  };
  // Without a fill nothing is shown, whatever watched says. With a fill the advert is shown, and
  // the reward depends on watched alone.
  for (const Case& c :
       {Case{false, true, false, false}, Case{true, true, true, true}, Case{true, false, true, false}}) {
    ads.fill = c.fill;
    ads.watchedToTheEnd = c.watched;
    AdShowResult got;
    ads.LoadRewarded("unit", {}, nullptr);
    // Readiness is already settled before any dispatch; only the callbacks wait for it. The load
    // above also takes a null callback.
    EXPECT_EQ(ads.rewardedReady(), c.fill);
    ads.ShowRewarded([&](const AdShowResult& r) { got = r; });
    AdsPlatform::DispatchPending();
    EXPECT_EQ(got.shown, c.shown);
    EXPECT_EQ(got.rewarded, c.rewarded);
    EXPECT_FALSE(ads.rewardedReady()) << "an advert shows once";
  }
  ads.ShowBanner("unit-b", BannerPosition::Bottom);
  EXPECT_TRUE(ads.bannerVisible());
  ads.HideBanner();
  EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(AdsDispatchTest, CallbackPostedDuringDispatchWaitsForTheNext) {
  int runs = 0;
  // The outer callback posts another while the queue is being run. The first dispatch leaves that
  // one queued, so runs goes 1, then 2; a callback that keeps posting itself therefore cannot hold
  // a dispatch forever.
  AdsPlatform::Post([&] {
    ++runs;
    AdsPlatform::Post([&] { ++runs; });
  });
  AdsPlatform::DispatchPending();
  EXPECT_EQ(runs, 1);
  AdsPlatform::DispatchPending();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace ft
