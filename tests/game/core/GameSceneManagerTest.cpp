// The game manager as the game scene wires it: its labels, panels and offer buttons.
#include <gtest/gtest.h>

#if __has_include("game/scenes/GameScene.h") && __has_include("game/scenes/SceneNames.h")

#include "ManagerFixture.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameScene.h"

namespace game::test {
namespace {

// Runs the manager in the scene made by BuildGameScene, so that the names it works with are
// checked against that scene's labels, panels and buttons. StartSceneGame sets the mode and sport,
// loads the scene and runs two frames before it looks up the manager; the tests then drive the
// game with lost balls, taps and button presses. The file compiles to nothing where the scene
// headers are absent.
class GameSceneManagerTest : public ManagerTest {
 protected:
  void StartSceneGame(std::string_view mode, std::string_view sport) {
    ft::SceneManager::Register(std::string(game::names::kGameScene), BuildGameScene);
    SetMode(mode, sport);
    // A fatal assertion returns only from this helper, so the calling test carries on after a
    // failed load.
    ASSERT_TRUE(h.Load(std::string(game::names::kGameScene)));
    h.Frames(2);
    gm = h.scene().FindObjectOfType<script_game_manager>();
    ASSERT_NE(gm, nullptr);
  }
  // A string_view need not end in a null character, so the name is copied into a string, which
  // lives until the call is over.
  bool SceneActive(std::string_view name) { return Active(std::string(name).c_str()); }
  bool SceneInteractable(std::string_view name) { return Interactable(std::string(name).c_str()); }
  bool Press(std::string_view name) { return h.PressButton(std::string(name)); }
};

TEST_F(GameSceneManagerTest, FootballMainGameShowsItsSportAndLives) {
  StartSceneGame(modes::kMainGame, modes::kFootball);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(PrefInt(keys::kLivesRemaining), 3);
  for (std::string_view icon : game::names::kSliotarImages) EXPECT_TRUE(SceneActive(icon)) << icon;
  EXPECT_FALSE(SceneActive(game::names::kTextSD));
  EXPECT_FALSE(SceneActive(game::names::kTextTimed));
  EXPECT_TRUE(SceneActive(game::names::kGoalkeeperFootball));
  EXPECT_FALSE(SceneActive(game::names::kGoalkeeperHurling));
  EXPECT_TRUE(SceneActive(game::names::kBoot));
  EXPECT_FALSE(SceneActive(game::names::kHurley));
  EXPECT_EQ(h.LabelText(std::string(game::names::kTextAdPanel)), "Watch video ad for one more ");
  EXPECT_EQ(h.LabelText(std::string(game::names::kTextAdPanelQuestionMark)), "?");
  EXPECT_TRUE(SceneActive(game::names::kButtonPause));
  EXPECT_FALSE(SceneActive(game::names::kPanelAds));
  EXPECT_FALSE(SceneActive(game::names::kPanelGameOver));
}

TEST_F(GameSceneManagerTest, SuddenDeathOfferAcceptedThenGameOver) {
  StartSceneGame(modes::kSuddenDeath, modes::kHurling);
  EXPECT_EQ(lives, 1);
  EXPECT_TRUE(SceneActive(game::names::kTextSD));
  ReportLostBall();
  // The offer opens about a second after the loss and its button works a second later, so 1.05 s
  // falls between the two and 2.05 s is past both.
  h.Seconds(1.05);
  EXPECT_TRUE(SceneActive(game::names::kPanelAds));
  EXPECT_FALSE(Press(game::names::kButtonAdAccept));  // not usable for another second
  h.Seconds(1.0);
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  // The offer does not run out: game time stays stopped for as long as the player has not
  // answered.
  h.Seconds(5.0);
  EXPECT_EQ(ft::Time::timeScale(), 0.0f);
  ASSERT_TRUE(Press(game::names::kButtonAdAccept));
  h.Seconds(0.5);
  // The only life was lost and one was given back, so the count is 1 again.
  EXPECT_EQ(lives, 1);
  EXPECT_EQ(Pref(keys::kExtraLifeRequested), "Already Used");
  EXPECT_FALSE(SceneActive(game::names::kPanelAds));
  EXPECT_TRUE(SceneActive(game::names::kButtonPause));

  // Both flags are cleared so that the next report counts as the loss of a new ball.
  GameManagerStatics::hasAlreadyLostLife = false;
  GameManagerStatics::hasScored = false;
  ReportLostBall();
  // With the extra life already used, this loss leads straight to the game-over panel instead of a
  // second offer.
  h.Seconds(1.1);
  EXPECT_TRUE(SceneActive(game::names::kPanelGameOver));
  EXPECT_FALSE(SceneActive(game::names::kButtonPause));
  h.Seconds(1.1);
  EXPECT_TRUE(SceneInteractable(game::names::kButtonPlayAgain));
  EXPECT_FALSE(SceneInteractable(game::names::kButtonPostScore));  // a score of 0
  EXPECT_TRUE(SceneInteractable(game::names::kButtonMainMenu));
  // Continuing on the extra life is still the same game, so the count is 1 and not 2.
  EXPECT_EQ(PrefInt("Games Played Sudden Death"), 1);
  EXPECT_TRUE(ft::Prefs::HasKey("Total Time Sudden Death"));
}

TEST_F(GameSceneManagerTest, UnstruckBallCostsOneLifeAndCountsOneWide) {
  for (std::string_view sport : {modes::kHurling, modes::kFootball}) {
    SCOPED_TRACE(sport);
    // Both totals are zeroed on each pass, so the 1 expected below comes from this sport's ball
    // alone.
    ft::Prefs::SetInt("Wides Total", 0);
    ft::Prefs::SetInt("Wides Total Football", 0);
    StartSceneGame(modes::kMainGame, sport);
    h.Seconds(0.5);  // past the new ball's tap lock
    h.Tap({800.0f, 900.0f});
    h.Seconds(8.0);  // swiped too late, removed, the next ball placed
    // 3 - 1 = 2: the unstruck ball is charged once, and placing the next ball costs nothing more.
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(PrefInt(keys::kLivesRemaining), 2);
    EXPECT_EQ(PrefInt(IsHurling(sport) ? "Wides Total" : "Wides Total Football"), 1);
  }
}

}  // namespace
}  // namespace game::test

#endif
