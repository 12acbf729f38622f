// The pause, restart and quit flow as wired into the game scene: the pause menu freezes the game,
// continue releases it, restart goes through the mode chooser and sets the game up again in place,
// quit and the game-over panel's main-menu button leave for the menu, mute is kept in the store, and
// the back key pauses only when nothing else holds the game.
#include <string>

#include "GameSceneFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/Catalogue.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/script_game_manager.h"
#include "game/flow/FlowSignals.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using ft::Prefs;

class PauseFlowTest : public GameSceneTest {
 protected:
  void TearDown() override {
    ft::AudioListener::SetPause(false);
    GameSceneTest::TearDown();
  }
  // Ends a sudden-death game: its last life is lost and the extra-life offer declined.
  void ReachGameOver() {
    auto* gm = Find(names::kGameManager)->GetComponent<game::script_game_manager>();
    gm->StartCoroutine(gm->LoseLife());
    ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonAdDecline); }, 3.0));
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonAdDecline)));
    ASSERT_TRUE(h->RunUntil([this] { return Usable(names::kButtonPlayAgain); }, 3.0));
  }
};

TEST_F(PauseFlowTest, PauseFreezesBallAndTimeUntilContinueThenTapsComeBackAfterAThirdOfASecond) {
  Load("H");
  h->Seconds(1.0);
  ft::GameObject* ball = Ball();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "YES");
  for (std::string_view b :
       {names::kButtonContinue, names::kButtonRestart, names::kButtonQuit, names::kButtonMute})
    EXPECT_TRUE(Usable(b)) << b;
  EXPECT_FALSE(Shown(names::kButtonPause));

  const double before = Now();
  const ft::Vector3 at = ball->transform().position();
  h->Seconds(2.0);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(ball->transform().position(), at);

  ASSERT_TRUE(h->PressButton(std::string(names::kButtonContinue)));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(names::kPanelPause));
  EXPECT_TRUE(Shown(names::kButtonPause));
  h->Seconds(0.25);
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "YES");
  h->Seconds(0.1);
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "NO");
}

TEST_F(PauseFlowTest, RestartFromThePauseMenuSetsUpTheChosenModeInPlaceInEitherSport) {
  struct Case {
    std::string_view button, mode, longRange;
    int lives;
    bool timedLabel;
  };
  const Case cases[] = {
      {names::kButtonMainGame, "main_game", "no", 3, false},
      {names::kButtonTimedGame, "timed_game", "no", 100, true},
      {names::kButtonSuddenDeath, "sudden_death", "no", 1, false},
      {names::kButtonLongRange, "main_game", "yes", 3, false},
  };
  for (std::string_view sport : {"H", "F"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(sport) + " " + std::string(c.button));
      Load(sport, "sudden_death");
      // No interstitial falls due in this run of play-agains (one would lock the chooser for 4 s).
      Prefs::SetInt(keys::kCountToNextAd, 0);
      h->Seconds(1.0);
      ft::GameObject* scene = h->scene().Find(names::kGameManager);
      game::GameManagerStatics::score = 7;
      ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
      ASSERT_TRUE(h->PressButton(std::string(names::kButtonRestart)));
      EXPECT_EQ(ft::Time::timeScale(), 1.0f);
      EXPECT_EQ(Ball(), nullptr) << "play-again destroys the ball in play";
      EXPECT_FALSE(Shown(names::kPanelPause));
      EXPECT_TRUE(Shown(names::kPanelChooseMode));
      // The mode buttons unlock a second later.
      EXPECT_FALSE(h->PressButton(std::string(c.button)));
      h->Seconds(1.05);
      ASSERT_TRUE(h->PressButton(std::string(c.button)));
      EXPECT_FALSE(Shown(names::kPanelChooseMode));
      EXPECT_EQ(Prefs::GetString(keys::kSelectedGameMode), c.mode);
      EXPECT_EQ(Prefs::GetString(keys::kLongRangeMode), c.longRange);
      EXPECT_EQ(Prefs::GetString(keys::kHurlingOrFootball), sport);
      h->Frames(2);
      // Every consumer took its key; the life icons are hidden outside the main game and take
      // their key only there.
      for (const auto& request : game::flowsignals::kRestartBroadcast) {
        const bool hiddenConsumer = request.Key() == keys::kRestartDisplaySliotar1 && c.mode != "main_game";
        if (!hiddenConsumer) {
          EXPECT_FALSE(request.Pending()) << request.Key() << " was not taken";
        }
      }
      EXPECT_EQ(game::GameManagerStatics::score, 0);
      EXPECT_EQ(game::GameManagerStatics::lives, c.lives);
      EXPECT_EQ(game::GameManagerStatics::gameMode, c.mode);
      EXPECT_EQ(Shown(names::kTextTimed), c.timedLabel);
      EXPECT_TRUE(Shown(names::kButtonPause));
      EXPECT_EQ(h->scene().Find(names::kGameManager), scene) << "the scene was not reloaded";
      EXPECT_TRUE(h->RunUntil([this] { return Ball() != nullptr; }, 3.0)) << "no new ball";
    }
  }
}

TEST_F(PauseFlowTest, TrainingPlayAgainRestartsAtOnceWithTheSportsHint) {
  for (auto [sport, hint] :
       {std::pair{"H", "Tap to raise the sliotar then swipe forward before it hits the ground"},
        std::pair{"F", "Tap to set up the shot then swipe forward"}}) {
    Load(sport, "training");
    h->Seconds(1.0);
    game::GameManagerStatics::score = 4;
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
    ASSERT_TRUE(h->PressButton(std::string(names::kButtonRestart)));
    EXPECT_FALSE(Shown(names::kPanelChooseMode));
    h->Frames(1);
    EXPECT_EQ(game::GameManagerStatics::score, 0) << "the game was not set up again";
    EXPECT_EQ(game::GameManagerStatics::gameMode, "training");
    EXPECT_TRUE(Shown(names::kTextTraining));
    EXPECT_EQ(h->LabelText(std::string(names::kTextTraining)), hint);
    EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  }
}

TEST_F(PauseFlowTest, GameOverButtonsPlayAgainInPlaceOrLeaveOrPostAScore) {
  Load("H", "sudden_death");
  game::GameManagerStatics::score = 3;
  Prefs::SetInt(keys::kRunningScorePoints, 3);
  ReachGameOver();
  h->Frames(2);
  ASSERT_TRUE(Usable(names::kButtonPostScore)) << "a game with a score can be posted";
  // Posting opens the leaderboard panel over the game-over panel and asks for one post.
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPostScore)));
  EXPECT_FALSE(Usable(names::kButtonPostScore)) << "one post per game";
  h->Frames(2);
  EXPECT_TRUE(Shown("PanelLeaderboard"));
  EXPECT_EQ(Prefs::GetString(keys::kAllowToPostScore), "False") << "the panel took the post";
  ASSERT_TRUE(h->PressButton("ButtonLeaderboardBack"));
  EXPECT_FALSE(Shown("PanelLeaderboard"));
  // A game without a score cannot be posted.
  Prefs::SetInt(keys::kRunningScorePoints, 0);
  Prefs::SetString(keys::kCheckLeaderboardEnable, "YES");
  h->Frames(1);
  EXPECT_FALSE(Usable(names::kButtonPostScore));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPlayAgain)));
  EXPECT_FALSE(Shown(names::kPanelGameOver));
  EXPECT_TRUE(Shown(names::kPanelChooseMode));
  h->Seconds(1.05);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonMainGame)));
  h->Frames(2);
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "NO");
  EXPECT_TRUE(h->RunUntil([this] { return Ball() != nullptr; }, 3.0));

  Load("F", "sudden_death");
  ReachGameOver();
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonMainMenu)));
  h->Seconds(0.45);
  EXPECT_EQ(ft::SceneManager::ActiveSceneName(), names::kGameScene);
  h->Seconds(0.1);
  EXPECT_EQ(ft::SceneManager::ActiveSceneName(), names::kMainMenuScene);
}

TEST_F(PauseFlowTest, QuitFromThePauseMenuLeavesForTheMainMenuHalfASecondLater) {
  Load("F");
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  Prefs::SetString(keys::kShowAdBanner, "YES");
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonQuit)));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_EQ(Prefs::GetString(keys::kShowAdBanner), "NO");
  h->Seconds(0.45);
  EXPECT_EQ(ft::SceneManager::ActiveSceneName(), names::kGameScene);
  h->Seconds(0.1);
  EXPECT_EQ(ft::SceneManager::ActiveSceneName(), names::kMainMenuScene);
  // The menu's play button leads on to the choice of the next game.
  ASSERT_TRUE(h->PressButton("ButtonPlay"));
  h->Frames(1);
  EXPECT_EQ(ft::SceneManager::ActiveSceneName(), "scene game select");
}

TEST_F(PauseFlowTest, MuteIsStoredAndAppliedAgainWhenTheSceneStarts) {
  Load("H");
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  auto* picture = Find(names::kButtonMute)->GetComponent<ft::Image>();
  EXPECT_EQ(picture->sprite, game::assets::Texture("icon_sound_on"));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonMute)));
  EXPECT_EQ(Prefs::GetString(keys::kGameIsMuted), "YES");
  EXPECT_TRUE(ft::AudioListener::pause());
  EXPECT_EQ(picture->sprite, game::assets::Texture("icon_sound_off"));

  // A later game (a new launch reads the same store): still muted.
  ft::AudioListener::SetPause(false);
  Load("F", "timed_game");
  EXPECT_TRUE(ft::AudioListener::pause());
  EXPECT_EQ(Find(names::kButtonMute)->GetComponent<ft::Image>()->sprite,
            game::assets::Texture("icon_sound_off"));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonMute)));
  EXPECT_EQ(Prefs::GetString(keys::kGameIsMuted), "NO");
  EXPECT_FALSE(ft::AudioListener::pause());
}

TEST_F(PauseFlowTest, BackKeyPausesOnlyWhenNothingElseHoldsTheGame) {
  Load("H");
  ASSERT_TRUE(h->RunUntil([this] { return Ball() && Prefs::GetString(keys::kGameIsPaused) == "NO"; }, 3.0));
  h->Seconds(1.0);
  h->Key(ft::KeyCode::Escape);
  EXPECT_TRUE(Shown(names::kBackKeyCanvas));
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  h->Key(ft::KeyCode::Escape);
  EXPECT_FALSE(Shown(names::kBackKeyCanvas));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);

  // A tap on the panel's continue button closes it and does not raise the ball.
  h->Key(ft::KeyCode::Escape);
  const ft::Rect onIt = Find(names::kButtonBackContinue)->GetComponent<ft::RectTransform>()->ScreenRect();
  h->Tap({onIt.x + 0.5f * onIt.width, onIt.y + 0.5f * onIt.height});
  EXPECT_FALSE(Shown(names::kBackKeyCanvas));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
  EXPECT_EQ(Prefs::GetString(keys::kAllowTimedGameOver), "YES") << "the tap raised the ball";
  h->Seconds(0.35);
  EXPECT_EQ(Prefs::GetString(keys::kGameIsPaused), "NO");

  // The pause menu holds the game: the back key leaves it held.
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonPause)));
  h->Key(ft::KeyCode::Escape);
  EXPECT_FALSE(Shown(names::kBackKeyCanvas));
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  ASSERT_TRUE(h->PressButton(std::string(names::kButtonContinue)));

  // A head-to-head match cannot be paused.
  Prefs::SetString(keys::kThisIsMultiplayer, "YES");
  h->Key(ft::KeyCode::Escape);
  EXPECT_FALSE(Shown(names::kBackKeyCanvas));
  EXPECT_EQ(ft::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace scene_test
