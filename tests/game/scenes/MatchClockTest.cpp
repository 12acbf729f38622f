// The match clock of the timed game as wired into the game scene: the count, the end held for a
// shot under way, the extra-time bonus, the offer of 15 more seconds, the ring, pausing, and the
// records of each game.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/bot/BotPlayer.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/RecordedMatch.h"
#include "game/core/SceneNames.h"
#include "game/core/ServerConfig.h"
#include "game/flow/CiclularProgress.h"
#include "game/flow/scriptdisplayTimed.h"
#include "game/frontend/HeadToHeadResult.h"
#include "game/frontend/MenuNames.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using ft::Prefs;

constexpr float kRingEmpty = game::CiclularProgress::kEmpty;
// Game time is a sum of frame times: 3660 frames of 1/60 s come to 61 s within this.
constexpr double kFrameSumError = 1e-6;

class MatchClockTest : public GameSceneTest {
 protected:
  std::string Clock() const { return h->LabelText(std::string(names::kTextTimed)); }
  float Ring() const {
    return Find(names::kClockRingFill)->GetComponent<game::CiclularProgress>()->Progress();
  }
  bool WaitForClock(std::string_view text, double maxSeconds = 70.0) {
    return h->RunUntil([&] { return Clock() == text; }, maxSeconds);
  }
  // Steps until the offer's buttons are usable; the game time then.
  double WaitForOffer(double maxSeconds = 80.0) {
    EXPECT_TRUE(h->RunUntil([&] { return Usable(names::kButtonAdDecline); }, maxSeconds));
    return Now();
  }
  // The clock's texts as they change over `seconds`, with the game time of each change.
  std::vector<std::pair<std::string, double>> Changes(double seconds) {
    std::vector<std::pair<std::string, double>> out{{Clock(), Now()}};
    h->RunUntil(
        [&] {
          if (Clock() != out.back().first) out.emplace_back(Clock(), Now());
          return false;
        },
        seconds);
    return out;
  }
};

TEST_F(MatchClockTest, CountsSixtyDownToZeroASecondEachAndEndsNoSoonerThanSixtyOneSeconds) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    Load(sport, "timed_game");
    const double start = Now();
    EXPECT_EQ(Clock(), "60");
    EXPECT_NEAR(Ring(), kRingEmpty, 1e-6);
    std::vector<std::pair<std::string, double>> seen;
    bool offerEarly = false;
    bool bonusFlagRight = true;
    bool pulsedEarly = false, pulsedAtTheEnd = false;
    h->RunUntil(
        [&] {
          if (seen.empty() || seen.back().first != Clock()) seen.emplace_back(Clock(), Now() - start);
          if (Shown(names::kPanelAds) && Now() - start < 61.0 - kFrameSumError) offerEarly = true;
          // The ring pulses in the last ten seconds only.
          if (Find(names::kClockRing)->GetComponent<ft::Animation>()->IsPlaying())
            (std::stoi(Clock()) < 10 ? pulsedAtTheEnd : pulsedEarly) = true;
          // The extra-time mark may appear only once the clock has passed 50.
          const int shown = std::stoi(Clock());
          const bool allowed = Prefs::GetString(keys::kExtraTimeBonusCanBeDisplayed) == "YES";
          if ((shown > 50 && allowed) || (shown < 49 && !allowed)) {
            if (bonusFlagRight) ADD_FAILURE() << "clock " << shown << " flag " << allowed;
            bonusFlagRight = false;
          }
          return Shown(names::kPanelAds);
        },
        70.0);
    ASSERT_EQ(seen.size(), 61u);
    for (int k = 0; k <= 60; ++k) {
      EXPECT_EQ(seen[static_cast<size_t>(k)].first, std::to_string(60 - k));
      EXPECT_NEAR(seen[static_cast<size_t>(k)].second, k, 0.02) << "label " << 60 - k;
    }
    EXPECT_FALSE(offerEarly);
    EXPECT_TRUE(bonusFlagRight);
    EXPECT_FALSE(pulsedEarly);
    EXPECT_TRUE(pulsedAtTheEnd);
    EXPECT_GE(Now() - start, 61.0 - kFrameSumError);
    EXPECT_NEAR(Ring(), kRingEmpty + 60.0f / 65.0f, 1e-4) << "the ring is full at the end";
    EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "YES");
    EXPECT_FALSE(Shown(names::kButtonPause));
    EXPECT_EQ(h->LabelText(std::string(names::kTextAdPanel)), "Watch video ad for 15 more seconds?");

    // Declined: game over about a second later, the buttons usable a second after that.
    WaitForOffer();
    EXPECT_EQ(ft::Time::timeScale(), 0.0f);
    const double declined = Now();
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdDecline)));
    ASSERT_TRUE(h->RunUntil([&] { return Shown(names::kPanelGameOver); }, 3.0));
    EXPECT_NEAR(Now() - declined, 1.1, 0.1);
    EXPECT_FALSE(Usable(names::kButtonPlayAgain));
    ASSERT_TRUE(h->RunUntil([&] { return Usable(names::kButtonPlayAgain); }, 2.0));
    EXPECT_TRUE(Usable(names::kButtonMainMenu));
    EXPECT_FALSE(Usable(names::kButtonPostScore));
    EXPECT_EQ(Clock(), "0");
  }
}

TEST_F(MatchClockTest, AShotRaisedAtTheEndHoldsTheGameUntilTheBallIsDealtWith) {
  Load("H", "timed_game");
  ASSERT_TRUE(WaitForClock("1"));
  game::bot::BotPlayer bot(*h);
  ASSERT_TRUE(bot.WaitForReadyBall(3.0));
  h->Tap({800.0f, 600.0f});
  ASSERT_EQ(Prefs::GetString(keys::kAllowTimedGameOver), "NO") << "the tap did not raise the ball";
  double heldUntil = 0.0;
  bool offerWhileHeld = false;
  ASSERT_TRUE(h->RunUntil(
      [&] {
        if (Prefs::GetString(keys::kAllowTimedGameOver) == "NO") {
          heldUntil = Now();
          if (Shown(names::kPanelAds)) offerWhileHeld = true;
        }
        return Shown(names::kPanelAds);
      },
      15.0));
  EXPECT_FALSE(offerWhileHeld);
  EXPECT_EQ(Clock(), "0");
  EXPECT_GT(heldUntil, Now() - 0.1) << "the offer came as soon as the next ball was set up";
  EXPECT_GT(heldUntil, 61.5) << "the hold did not outlast the count";
}

TEST_F(MatchClockTest, ExtraTimeAddsTenSecondsOncePerBonusAndMovesTheRingBackOnce) {
  Load("F", "timed_game");
  ASSERT_TRUE(WaitForClock("30"));
  const float ringBefore = Ring();
  // The clock's texts and the ring's steps back while the bonus text stays stored for `seconds`
  // (each new ball would clear it; here it is written again every frame).
  int ringDrops = 0;
  auto whileBonusStored = [&](double seconds) {
    std::vector<std::string> labels{Clock()};
    float lastRing = Ring();
    h->RunUntil(
        [&] {
          Prefs::SetString(keys::kBonusAchieved, game::values::kBonusExtraTime);
          if (labels.back() != Clock()) labels.push_back(Clock());
          if (Ring() < lastRing) ++ringDrops;
          lastRing = Ring();
          return false;
        },
        seconds);
    return labels;
  };
  // Stored over five ticks: ten seconds once.
  EXPECT_EQ(whileBonusStored(4.5), (std::vector<std::string>{"30", "29", "38", "37", "36"}));
  EXPECT_EQ(ringDrops, 1);
  EXPECT_LT(Ring(), ringBefore);

  // Cleared (the next ball), then a second bonus won: its own ten seconds.
  Prefs::SetString(keys::kBonusAchieved, "");
  ASSERT_TRUE(WaitForClock("34", 3.0));
  EXPECT_EQ(whileBonusStored(2.5), (std::vector<std::string>{"34", "33", "42"}));
  EXPECT_EQ(ringDrops, 2);
}

TEST_F(MatchClockTest, AcceptingTheOfferCountsFifteenMoreSecondsAndRefillsTheRingsLastQuarter) {
  Load("H", "timed_game");
  WaitForOffer();
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdAccept)));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  ASSERT_TRUE(WaitForClock("15", 3.0));
  h->Frames(1);
  EXPECT_NEAR(Ring(), kRingEmpty + 45.0f / 65.0f, 1e-4);
  EXPECT_TRUE(Shown(names::kButtonPause));
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "NO");
  EXPECT_FALSE(Shown(names::kPanelAds));
  const double from = Now();
  const auto changes = Changes(17.5);
  ASSERT_GE(changes.size(), 16u);
  EXPECT_EQ(changes[15].first, "0");
  EXPECT_NEAR(changes[15].second - from, 15.0, 0.05);
  // No second offer: the game ends.
  ASSERT_TRUE(h->RunUntil([&] { return Usable(names::kButtonPlayAgain); }, 5.0));
  EXPECT_FALSE(Shown(names::kPanelAds));
}

TEST_F(MatchClockTest, PauseStopsTheClockAndTheRing) {
  Load("H", "timed_game");
  ASSERT_TRUE(WaitForClock("50"));
  h->Seconds(0.5);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  const float ring = Ring();
  h->Seconds(5.0);
  EXPECT_EQ(Clock(), "50");
  EXPECT_EQ(Ring(), ring);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonContinue)));
  h->Seconds(0.55);
  EXPECT_EQ(Clock(), "49");
}

TEST_F(MatchClockTest, BestScoreAndTotalTimeAreThoseOfTheGameThatEndedNotOfTheOneAbandoned) {
  Load("H", "timed_game");
  h->Seconds(20.0);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonRestart)));
  h->Seconds(1.05);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonTimedGame)));
  const double restarted = ft::Time::timeSinceLevelLoad();
  h->Frames(1);
  EXPECT_EQ(Clock(), "60");
  EXPECT_NEAR(Ring(), kRingEmpty, 1e-6);
  WaitForOffer();
  Prefs::SetInt(keys::kCurrentScore, 7);
  Prefs::SetInt(keys::kRunningScoreGoal, 2);
  Prefs::SetInt(keys::kRunningScorePoints, 1);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdDecline)));
  ASSERT_TRUE(h->RunUntil([&] { return Usable(names::kButtonPlayAgain); }, 4.0));
  const float played = ft::Time::timeSinceLevelLoad() - static_cast<float>(restarted);
  EXPECT_NEAR(Prefs::GetFloat("Total Time Timed Game"), played, 0.05f);
  EXPECT_EQ(Prefs::GetInt("High Score Timed Game"), 7);
  EXPECT_EQ(Prefs::GetInt("High Score Goals Timed Game"), 2);
  EXPECT_EQ(Prefs::GetInt("High Score Points Timed Game"), 1);
  EXPECT_EQ(Prefs::GetInt("High Score Timed Game Football"), 0);
}

// A timed game restarted as another mode leaves no clock counting behind the new game.
TEST_F(MatchClockTest, ARestartIntoAnotherModeStopsTheCount) {
  Load("H", "timed_game");
  h->Seconds(10.0);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonRestart)));
  h->Seconds(1.05);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonMainGame)));
  h->Frames(2);
  EXPECT_FALSE(Shown(names::kTextTimed));
  bool offered = false;
  h->RunUntil(
      [&] {
        game::GameManagerStatics::lives = 3;  // no lost ball ends this main game
        offered = offered ||
                  h->LabelText(std::string(names::kTextAdPanel)) == "Watch video ad for 15 more seconds?";
        return offered;
      },
      70.0);
  EXPECT_FALSE(offered) << "the abandoned timed game's clock ran out and made its offer";
}

// A single-player clock asks nothing of the server: with a server that takes connections and never
// answers, the count still starts at once.
TEST_F(MatchClockTest, ASinglePlayerClockCountsAtOnceWhateverTheServerDoes) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(at);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), size), 0);
  ASSERT_EQ(listen(listener, 16), 0);  // never accepted: requests hang until they time out
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size), 0);
  ft::Settings::Set(game::kServerSetting, "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)));
  Load("H", "timed_game");
  h->Seconds(1.05);
  EXPECT_EQ(Clock(), "59");
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "NO");
  ft::Settings::Clear();
  close(listener);
}

// Against a recorded opponent the clock needs no server: it counts in at once, shows at each second of
// the count exactly the recording's score at that second, its final score once time is up, and the
// result scene says that the match was a recorded one.
TEST_F(MatchClockTest, ARecordedOpponentIsReplayedSecondBySecondWithoutTheServer) {
  game::RecordedMatch::current =
      game::RecordedMatch{"Ciara", "Cork", 2, 3, {{0, 0, 1}, {4, 1, 1}, {30, 1, 2}, {59, 2, 2}, {63, 2, 3}}};
  Prefs::SetString(keys::kHurlingOrFootball, "H");
  Prefs::SetString(keys::kSelectedGameMode, "timed_game");
  Prefs::SetString(keys::kThisIsMultiplayer, game::flags::kYes);
  ASSERT_TRUE(h->Load(std::string(names::kGameScene)));
  h->Frames(1);
  EXPECT_EQ(h->LabelText(std::string(names::kTextOpponent)), "Opponent\n0-0(0)");
  const auto opponent = [&] { return h->LabelText(std::string(names::kTextOpponent)); };
  ASSERT_TRUE(h->RunUntil([&] { return h->LabelText(std::string(names::kTextInfo)) == "3"; }, 1.0));
  // The opponent's line as each count of the clock comes up, from the count's start (play no longer
  // paused) to its end (paused again).
  std::vector<std::pair<std::string, std::string>> shown;
  bool counting = false;
  h->RunUntil(
      [&] {
        if (ft::SceneManager::ActiveSceneName() != names::kGameScene) return true;
        const bool paused = Prefs::GetString(keys::kGameIsPaused) == game::flags::kYes;
        if (!paused) counting = true;
        if (counting && !paused && (shown.empty() || shown.back().first != Clock()))
          shown.emplace_back(Clock(), opponent());
        return false;
      },
      80.0);
  ASSERT_EQ(shown.size(), 61u);
  const game::RecordedMatch& recording = *game::RecordedMatch::current;
  for (int count = 60; count >= 0; --count) {
    SCOPED_TRACE(count);
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const auto& s) { return s.first == std::to_string(count); });
    ASSERT_NE(at, shown.end());
    const auto [goals, points] = recording.ScoreAt(60 - count);
    EXPECT_EQ(at->second, "Opponent\n" + std::to_string(goals) + "-" + std::to_string(points) + "(" +
                              std::to_string(goals * 3 + points) + ")");
  }
  ASSERT_EQ(ft::SceneManager::ActiveSceneName(), game::scriptdisplayTimed::kResultScene);
  h->Frames(1);
  EXPECT_EQ(h->LabelText(std::string(names::kTextRecordedMatch)), game::HeadToHeadResult::kRecorded);
  EXPECT_EQ(h->LabelText(std::string(names::kTextOpponentName)), "Ciara");
  EXPECT_EQ(h->LabelText(std::string(names::kTextOpponentScore)), "2-3 (9)");
  EXPECT_EQ(h->LabelText(std::string(names::kTextOwnScore)), "0-0 (0)");
  EXPECT_EQ(h->LabelText(std::string(names::kTextVerdict)), game::HeadToHeadResult::kLost);
}

}  // namespace
}  // namespace scene_test
