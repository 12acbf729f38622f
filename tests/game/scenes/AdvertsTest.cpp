// The adverts: interstitials on the 5th, 9th, 13th... play-again counted over launches, shown with
// the game's time held until they close (also over live play, should one load late); the main
// menu's banner and its replacement; the offer's reward with and without an advert; and the "ads"
// setting that turns every advert off.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/ads/HouseAdsProvider.h"
#include "engine/ads/NullAdsProvider.h"
#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/HouseAdverts.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/script_game_manager.h"
#include "game/flow/scriptRestartAfterPause.h"
#include "game/scenes/ClassWideState.h"
#include "game/shot/script_sliotar.h"
#include "tests/support/TempDir.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using ft::Prefs;

class AdvertsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    ft::AdsPlatform::DispatchPending();
    ft::AdsPlatform::Install(&nullAds);
    house.seconds = 1.0;
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    ft::AdsPlatform::Install(nullptr);
    ft::AdsPlatform::DispatchPending();
    ft::Settings::Set("ads", "");
    ft::Time::SetTimeScale(1.0f);
  }

  size_t Calls(std::string_view prefix) const {
    return static_cast<size_t>(std::count_if(nullAds.calls.begin(), nullAds.calls.end(),
                                             [&](const std::string& c) { return c.starts_with(prefix); }));
  }
  // Play again from the pause menu, then the main game once the chooser unlocks.
  void PlayAgain() {
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonRestart)));
    h->Frames(2);
  }
  void ChooseMainGame(double maxSeconds = 5.0) {
    ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonMainGame); }, maxSeconds));
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonMainGame)));
    h->Frames(2);
  }
  // Sudden death down to its last life lost: the offer waits for an answer.
  void ReachOffer() {
    Load("H", "sudden_death");
    h->Seconds(1.0);
    auto* gm = Find(names::kGameManager)->GetComponent<game::script_game_manager>();
    gm->StartCoroutine(gm->LoseLife());
    ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonAdAccept); }, 3.0));
  }
  game::scriptRestartAfterPause* Restarter() const {
    return Find(names::kPauseFlow)->GetComponent<game::scriptRestartAfterPause>();
  }

  ft::NullAdsProvider nullAds;
  ft::HouseAdsProvider house{game::ads::HouseAdverts()};
};

TEST_F(AdvertsTest, InterstitialOnThe5th9th13thPlayAgainCountedOverLaunches) {
  const ft::test::TempDir dir("freetaker-adverts");
  const std::string path = dir.File("adverts_count.sqlite");
  nullAds.fill = true;
  std::vector<int> withAdvert;
  std::vector<int> slowUnlock;
  int number = 0;
  for (int playAgains : {3, 3, 7}) {  // three launches of the game on one store
    h.reset();
    game::ResetClassWideState();
    ft::EngineConfig config;
    config.prefsPath = path;
    h = std::make_unique<ft::Harness>(config);
    Load("F");
    for (int i = 0; i < playAgains; ++i) {
      ++number;
      const size_t before = Calls("LoadInterstitial");
      PlayAgain();
      if (Calls("LoadInterstitial") > before) withAdvert.push_back(number);
      // The chooser stays locked for 4 s after a request, 1 s otherwise.
      h->Seconds(1.1);
      if (!Usable(names::kButtonMainGame)) slowUnlock.push_back(number);
      ChooseMainGame();
    }
  }
  EXPECT_EQ(withAdvert, (std::vector<int>{5, 9, 13}));
  EXPECT_EQ(slowUnlock, (std::vector<int>{5, 9, 13}));
  EXPECT_EQ(Prefs::GetInt(keys::kCountToNextAd), 13);
  // Each request names the sport's unit and carries the keyword; each loaded advert is shown.
  for (const std::string& c : nullAds.calls) {
    if (c.starts_with("LoadInterstitial")) {
      EXPECT_EQ(c, "LoadInterstitial house-interstitial-football [gaelic games]");
    }
  }
  EXPECT_EQ(Calls("ShowInterstitial"), 3u);
  h.reset();
}

TEST_F(AdvertsTest, HouseInterstitialHoldsTheGameUntilItClosesAlsoOverLivePlay) {
  ft::AdsPlatform::Install(&house);
  Load("H");
  Prefs::SetInt(keys::kCountToNextAd, 4);
  h->Seconds(1.0);
  PlayAgain();
  ASSERT_TRUE(house.fullScreenVisible());
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  double before = Now();
  h->Seconds(0.5);
  EXPECT_EQ(Now(), before);
  ASSERT_TRUE(h->PressButton(ft::HouseAdsProvider::kCloseName));
  h->Frames(2);
  EXPECT_FALSE(house.fullScreenVisible());
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  ChooseMainGame();

  // An advert that arrives during play (a slow load) freezes the ball where it is until it closes.
  ASSERT_TRUE(h->RunUntil([this] { return Ball() != nullptr; }, 3.0));
  h->Seconds(0.5);
  ft::GameObject* ball = Ball();
  Restarter()->RequestInterstitial();
  h->Frames(2);
  ASSERT_TRUE(house.fullScreenVisible());
  before = Now();
  const ft::Vector3 at = ball->transform().position();
  h->Seconds(0.8);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(ball->transform().position(), at);
  h->Seconds(0.4);  // the house advert closes by itself after its second
  EXPECT_FALSE(house.fullScreenVisible());
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  h->Seconds(0.2);
  EXPECT_GT(Now(), before);
}

// Taps and swipes go through the input path a player's finger takes (hit-tested against what is
// drawn): on a full-screen advert they never raise or strike the ball beneath it, and its X closes it.
TEST_F(AdvertsTest, TouchesOnAFullScreenAdvertNeverReachTheBallAndItsXClosesIt) {
  ft::AdsPlatform::Install(&house);
  house.seconds = 30.0;  // up until it is closed
  Load("H");
  ASSERT_TRUE(h->RunUntil(
      [this] { return Ball() && !game::script_sliotar::getDelayActiveAfterInstantiation(); }, 3.0));
  auto* ball = Ball()->GetComponent<game::script_sliotar>();
  auto advertUp = [this] {
    Restarter()->RequestInterstitial();
    h->Frames(2);
    return house.fullScreenVisible();
  };
  auto closeWithX = [this] {
    const ft::Rect x =
        Find(ft::HouseAdsProvider::kCloseName)->GetComponent<ft::RectTransform>()->ScreenRect();
    h->Tap({x.x + 0.5f * x.width, x.y + 0.5f * x.height});
    h->Frames(2);
    return !house.fullScreenVisible();
  };
  const ft::Vector2 pitch{800.0f, 600.0f};  // where a tap raises the ball

  // A ball waiting for its tap.
  ASSERT_TRUE(advertUp());
  h->Tap(pitch);
  h->Swipe({540.0f, 500.0f}, {540.0f, 1100.0f}, 0.1);
  h->Frames(2);
  EXPECT_FALSE(ball->raiseOnlyOnce) << "a tap on the advert raised the ball";
  ASSERT_TRUE(closeWithX());
  h->Frames(2);
  EXPECT_FALSE(ball->raiseOnlyOnce) << "the tap on X raised the ball";
  h->Tap(pitch);
  ASSERT_TRUE(ball->raiseOnlyOnce) << "the same tap with no advert up";

  // A ball in its shot window: the swipe lands on the advert, not on the ball.
  ASSERT_TRUE(RunUntilWindowOpen());
  ASSERT_TRUE(advertUp());
  SwipeAt(0.0f);
  h->Frames(2);
  EXPECT_FALSE(ball->boolShotHasBeenTaken) << "a swipe on the advert struck the ball";
  ASSERT_TRUE(closeWithX());
  h->Frames(2);
  EXPECT_FALSE(ball->boolShotHasBeenTaken);
}

TEST_F(AdvertsTest, OfferGrantsTheLifeWithOrWithoutAnAdvertAndShowsOneAtMostOncePerVisit) {
  // No advert to give: the reward comes at once.
  ReachOffer();
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  EXPECT_TRUE(h->RunUntil([] { return game::GameManagerStatics::lives == 1; }, 2.0));
  EXPECT_EQ(Prefs::GetString(keys::kExtraLifeRequested), "Already Used");
  EXPECT_EQ(Calls("LoadRewarded house-rewarded-hurling [gaelic games]"), 1u);
  EXPECT_EQ(Calls("ShowRewarded"), 0u);
  const auto& log = ft::Debug::Lines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("Rewarded ad failed to load an ad with error : No fill") != std::string::npos;
  }));

  // The house's rewarded advert: the game stands still behind it and the life follows its close.
  ft::AdsPlatform::Install(&house);
  ReachOffer();
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  h->Frames(1);
  EXPECT_FALSE(Shown(names::kPanelAds));
  ASSERT_TRUE(house.fullScreenVisible());
  h->Seconds(0.5);
  EXPECT_EQ(game::GameManagerStatics::lives, 0) << "the game went on behind the advert";
  EXPECT_TRUE(h->RunUntil([] { return game::GameManagerStatics::lives == 1; }, 2.0));
  EXPECT_FALSE(house.fullScreenVisible());

  // The next game of the same visit: its advert was spent and is not reloaded; the life still comes.
  PlayAgain();
  ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonSuddenDeath); }, 5.0));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonSuddenDeath)));
  h->Seconds(1.0);
  auto* gm = Find(names::kGameManager)->GetComponent<game::script_game_manager>();
  gm->StartCoroutine(gm->LoseLife());
  ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonAdAccept); }, 3.0));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  h->Frames(1);
  EXPECT_FALSE(house.fullScreenVisible());
  EXPECT_TRUE(h->RunUntil([] { return game::GameManagerStatics::lives == 1; }, 2.0));
}

TEST_F(AdvertsTest, TheTimedGamesFifteenSecondsRunOnlyOnceTheRewardedAdvertHasClosed) {
  ft::AdsPlatform::Install(&house);
  house.seconds = 3.0;  // longer than the clock's own second before it counts the extra time
  Load("H", "timed_game");
  ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonAdAccept); }, 80.0));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  h->Frames(1);
  ASSERT_TRUE(house.fullScreenVisible());
  const std::string clock = h->LabelText(std::string(names::kTextTimed));
  h->Seconds(2.0);
  EXPECT_EQ(h->LabelText(std::string(names::kTextTimed)), clock) << "the clock ran behind the advert";
  ASSERT_TRUE(h->RunUntil([this] { return !house.fullScreenVisible(); }, 1.5));
  EXPECT_TRUE(h->RunUntil([this] { return h->LabelText(std::string(names::kTextTimed)) == "15"; }, 3.0));
  EXPECT_FALSE(Shown(names::kPanelAds));
}

TEST_F(AdvertsTest, AdUnitsAndKeywordComeFromTheSettingsPerSport) {
  ASSERT_EQ(
      ft::Settings::MergeJson(R"({"adUnits": {"rewardedFootball": "unit-rf", "bannerFootball": "unit-bf",
                                        "rewardedHurling": "unit-rh"}, "adKeyword": "freetaking"})"),
      "");
  nullAds.fill = true;
  Prefs::SetString(keys::kHurlingOrFootball, "F");
  ASSERT_TRUE(h->Load(std::string(names::kMainMenuScene)));
  h->Seconds(0.25);
  Load("F");
  // Leaving the menu takes its banner down.
  EXPECT_EQ(nullAds.calls, (std::vector<std::string>{"ShowBanner unit-bf", "HideBanner", "Initialize",
                                                     "LoadRewarded unit-rf [freetaking]"}));
  // Back to the house's own, for the other cases.
  for (auto [name, value] : {std::pair{"adUnits.rewardedFootball", "house-rewarded-football"},
                             std::pair{"adUnits.bannerFootball", "house-banner-football"},
                             std::pair{"adUnits.rewardedHurling", "house-rewarded-hurling"},
                             std::pair{"adKeyword", "gaelic games"}})
    ft::Settings::Set(name, value);
}

TEST_F(AdvertsTest, BannerComesUpUnderTheMenuAndIsReplacedWhenAskedOnlyWhileTimeRuns) {
  nullAds.fill = true;
  Prefs::SetString(keys::kHurlingOrFootball, "H");
  ASSERT_TRUE(h->Load(std::string(names::kMainMenuScene)));
  h->Seconds(0.25);
  EXPECT_EQ(Calls("ShowBanner house-banner-hurling"), 1u);
  EXPECT_TRUE(nullAds.bannerVisible());
  EXPECT_EQ(Prefs::GetString(keys::kShowAdBanner), "YES");

  Prefs::SetString(keys::kShowAdBanner, "NO");
  h->Seconds(0.45);
  EXPECT_EQ(Calls("HideBanner"), 1u);
  EXPECT_EQ(Calls("ShowBanner"), 2u);
  EXPECT_EQ(Prefs::GetString(keys::kShowAdBanner), "YES");

  ft::Time::SetTimeScale(0.0f);
  Prefs::SetString(keys::kShowAdBanner, "NO");
  h->Seconds(1.0);
  EXPECT_EQ(Calls("HideBanner"), 1u) << "replaced while the time stood still";
  ft::Time::SetTimeScale(1.0f);
  h->Seconds(0.45);
  EXPECT_EQ(Calls("ShowBanner"), 3u);
}

TEST_F(AdvertsTest, AdsSwitchedOffShowNothingAndTheOfferStillGrantsItsReward) {
  ft::Settings::Set("ads", "false");
  nullAds.fill = true;
  ReachOffer();
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  EXPECT_TRUE(h->RunUntil([] { return game::GameManagerStatics::lives == 1; }, 2.0));
  Prefs::SetInt(keys::kCountToNextAd, 4);
  PlayAgain();
  EXPECT_FALSE(Restarter()->boolInterstitialActive);
  EXPECT_EQ(Prefs::GetInt(keys::kCountToNextAd), 5) << "play-agains are still counted";
  h->Seconds(1.1);
  EXPECT_TRUE(Usable(names::kButtonMainGame)) << "no advert to wait for";
  ASSERT_TRUE(h->Load(std::string(names::kMainMenuScene)));  // where the banner would stand
  h->Seconds(1.0);
  EXPECT_TRUE(nullAds.calls.empty()) << nullAds.calls.front();
}

}  // namespace
}  // namespace scene_test
