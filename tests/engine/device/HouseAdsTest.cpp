// The house provider: it always fills, draws its adverts over the active scene, closes a full-screen
// advert by itself after its seconds of real time (the game's time may stand still meanwhile) or by
// its close button, and reports a rewarded advert watched only when it was not closed early; an
// advert taken down with its scene still reports closed.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace ft {
namespace {

class HouseAdsTest : public testing::Test {
 protected:
  HouseAdsTest() : house({{"HEADLINE", "body", "ACTION", glm::vec4(0.1f), glm::vec4(1.0f)}}) {
    AdsPlatform::DispatchPending();
    AdsPlatform::Install(&house);
    house.seconds = 2.0;
  }
  ~HouseAdsTest() override { AdsPlatform::Install(nullptr); }

  // Loads and shows one full-screen advert of the kind; its result once closed.
  void Show(bool rewarded, std::optional<AdShowResult>& out) {
    auto record = [&out](const AdShowResult& r) { out = r; };
    if (rewarded) {
      house.LoadRewarded("r", {}, nullptr);
      house.ShowRewarded(record);
    } else {
      house.LoadInterstitial("i", {}, nullptr);
      house.ShowInterstitial(record);
    }
    h.Frames(1);
  }

  Harness h;
  HouseAdsProvider house;
};

TEST_F(HouseAdsTest, FullScreenAdvertClosesItselfInRealTimeOrByItsButton) {
  struct Case {
    bool rewarded;
    bool closeEarly;
    bool expectRewarded;
  };
  for (const Case& c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true},
                        Case{true, true, false}}) {
    SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") +
                 (c.closeEarly ? " closed" : " left"));
    Time::SetTimeScale(0.0f);  // the game holds its time while the advert is up
    std::optional<AdShowResult> got;
    Show(c.rewarded, got);
    ASSERT_TRUE(house.fullScreenVisible());
    EXPECT_FALSE(got.has_value()) << "closed before anyone saw it";
    EXPECT_EQ(h.LabelText("Text"), "ADVERT");
    h.Seconds(1.0);
    ASSERT_TRUE(house.fullScreenVisible()) << "closed early by itself";
    if (c.closeEarly) {
      ASSERT_TRUE(h.PressButton(HouseAdsProvider::kCloseName));
    }
    h.Seconds(c.closeEarly ? 0.1 : 1.1);
    EXPECT_FALSE(house.fullScreenVisible());
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->shown);
    EXPECT_EQ(got->rewarded, c.expectRewarded);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the provider leaves the game's time to the game";
    EXPECT_FALSE(c.rewarded ? house.rewardedReady() : house.interstitialReady()) << "an advert shows once";
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(HouseAdsTest, NothingShownWithoutALoadAndATakenDownAdvertReportsClosed) {
  std::optional<AdShowResult> got;
  house.ShowInterstitial([&](const AdShowResult& r) { got = r; });
  h.Frames(1);
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->shown);
  EXPECT_FALSE(house.fullScreenVisible());

  got.reset();
  Show(true, got);
  ASSERT_TRUE(house.fullScreenVisible());
  h.scene().Destroy(h.scene().Find(HouseAdsProvider::kFullScreenName));
  h.Frames(2);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->shown);
  EXPECT_FALSE(got->rewarded);
}

TEST_F(HouseAdsTest, BannerSitsOnItsEdgeUntilHidden) {
  for (BannerPosition at : {BannerPosition::Bottom, BannerPosition::Top}) {
    house.ShowBanner("b", at);
    ASSERT_TRUE(house.bannerVisible());
    GameObject* strip = h.scene().Find(HouseAdsProvider::kBannerStripName);
    ASSERT_NE(strip, nullptr);
    const float edge = at == BannerPosition::Top ? 1.0f : 0.0f;
    EXPECT_EQ(strip->GetComponent<RectTransform>()->anchorMin.y, edge);
    EXPECT_EQ(strip->GetComponent<RectTransform>()->pivot.y, edge);
    house.HideBanner();
    h.Frames(1);
    EXPECT_FALSE(house.bannerVisible());
    EXPECT_EQ(h.scene().Find(HouseAdsProvider::kBannerStripName), nullptr);
  }
}

}  // namespace
}  // namespace ft
