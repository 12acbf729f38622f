// The way from the splash screen to every mode of both sports, and what each move writes.
#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManagerStatics.h"
#include "game/frontend/script_open_game_select_scene.h"

namespace menu_test {
namespace {

using ft::Prefs;

// A first launch walks splash, policy, main menu, game select, loading and the game for every mode
// and sport. The last game's long-range and head-to-head values are stale in the store when the mode
// button is pressed, so each button must write its own.
TEST_F(MenuTest, FirstLaunchReachesEveryModeOfBothSportsThroughTheMenus) {
  struct Mode {
    std::string button, mode, longRange;
  };
  const Mode modes[] = {
      {"ButtonMainGame", "main_game", "no"},       {"ButtonLongRange", "main_game", "yes"},
      {"ButtonSuddenDeath", "sudden_death", "no"}, {"ButtonTimedGame", "timed_game", "no"},
      {"ButtonTraining", "training", "no"},
  };
  for (const char* sport : {"Hurling", "Football"}) {
    for (const Mode& m : modes) {
      SCOPED_TRACE(std::string(sport) + " " + m.button);
      TearDown();
      SetUp();
      Load("scene splash");
      Run("wait 2.9\n");
      EXPECT_EQ(Scene(), "scene splash");
      Run("wait 0.2\n");
      ASSERT_EQ(Scene(), "scene policy");
      Run("button ButtonAccept\nwait 1f\n");
      ASSERT_EQ(Scene(), "scene main menu");
      EXPECT_EQ(Text("policy accepted"), "yes");
      Run("button ButtonPlay\nwait 1f\n");
      ASSERT_EQ(Scene(), "scene game select");
      Run("button Button" + std::string(sport) +
          "\npref longRangeMode yes\npref this_is_multiplayer YES\nbutton " + m.button + "\nwait 1f\n");
      ASSERT_EQ(Scene(), "scene load");
      EXPECT_EQ(Text("selectedGameMode"), m.mode);
      EXPECT_EQ(Text("longRangeMode"), m.longRange);
      EXPECT_EQ(Text("this_is_multiplayer"), "NO");
      EXPECT_EQ(Text("HurlingOrFootball"), sport == std::string("Hurling") ? "H" : "F");
      EXPECT_EQ(Text("disableSliotaForTraining"), m.mode == "training" ? "YES" : "");
      Run("wait 0.9\n");
      EXPECT_EQ(Scene(), "scene load");
      Run("wait 0.2\n");
      ASSERT_EQ(Scene(), "game scene");
      Run("wait 2f\n");
      EXPECT_EQ(game::GameManagerStatics::gameMode, m.mode);
    }
  }
}

// Once accepted, the policy is not asked again: the splash leads straight to the main menu. The
// splash keeps the stored sport (or the command line's) and starts a first launch on football.
TEST_F(MenuTest, SplashKeepsTheStoredSportAndSkipsTheAcceptedPolicy) {
  struct Case {
    std::string storedSport, policy, sportAfter, sceneAfter;
  };
  const Case cases[] = {
      {"H", "yes", "H", "scene main menu"},
      {"F", "", "F", "scene policy"},
      {"", "yes", "F", "scene main menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedSport + "/" + c.policy);
    TearDown();
    SetUp();
    if (!c.storedSport.empty()) Prefs::SetString("HurlingOrFootball", c.storedSport);
    if (!c.policy.empty()) Prefs::SetString("policy accepted", c.policy);
    Load("scene splash");
    Run("wait 3.1\n");
    EXPECT_EQ(Scene(), c.sceneAfter);
    EXPECT_EQ(Text("HurlingOrFootball"), c.sportAfter);
  }
}

// The operations that load the game scene directly (play again) start single-player games too: a
// long-range or head-to-head value left by the last game does not carry over.
TEST_F(MenuTest, DirectGameOperationsWriteTheirModeAndClearStaleFlags) {
  const std::pair<std::string, std::string> ops[] = {
      {"LoadGameScene", "main_game"},
      {"LoadGameSceneTimed", "timed_game"},
      {"LoadGameSceneSuddenDeath", "sudden_death"},
  };
  for (const auto& [op, mode] : ops) {
    SCOPED_TRACE(op);
    Load("scene main menu");
    Prefs::SetString("longRangeMode", "yes");
    Prefs::SetString("this_is_multiplayer", "YES");
    auto* nav = h->scene().FindObjectOfType<game::script_open_game_select_scene>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->CallOperation(op));
    h->Frames(1);
    EXPECT_EQ(Scene(), "game scene");
    EXPECT_EQ(Text("selectedGameMode"), mode);
    EXPECT_EQ(Text("longRangeMode"), "no");
    EXPECT_EQ(Text("this_is_multiplayer"), "NO");
  }
}

// The main menu writes its start-up values; back buttons return to it; the leaderboard button opens
// the boards on the main game; the head-to-head lobby opens and its cancel leads back.
TEST_F(MenuTest, MainMenuStartAndItsButtons) {
  Load("scene main menu");
  EXPECT_EQ(Text("UserName1"), "Player1");
  EXPECT_EQ(Prefs::GetInt("Version"), 94);
  Prefs::SetString("currentGameMode", "CountyTotal");
  ASSERT_TRUE(h->PressButton("ButtonLeaderboard"));
  h->Frames(2);
  EXPECT_EQ(Scene(), "scene leaderboard master");
  EXPECT_EQ(Text("currentGameMode"), "MainGame");
  Load("scene main menu");
  Run("button ButtonPlay\nwait 1f\n");
  Run("button ButtonHeadToHead\nwait 1f\n");
  EXPECT_EQ(Scene(), "scene head to head lobby");
  Run("button ButtonCancel\nwait 1f\n");
  EXPECT_EQ(Scene(), "scene game select");
  Run("button ButtonBack\nwait 1f\n");
  EXPECT_EQ(Scene(), "scene main menu");
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// Every button clicks once, whether it stays in its scene or opens another (there the new scene plays
// it, as the old scene's sound ends with it); a scene opened by a timer starts silent.
TEST_F(MenuTest, ButtonsClickAndTimedScenesStartSilent) {
  ft::AudioLog::Clear();
  Prefs::SetString("policy accepted", "yes");
  Load("scene splash");
  Run("wait 3.1\n");
  ASSERT_EQ(Scene(), "scene main menu");
  Run("wait 2f\n");
  EXPECT_EQ(ft::AudioLog::Count("click"), 0);
  Run("button ButtonSettings\nwait 1f\n");
  EXPECT_EQ(ft::AudioLog::Count("click"), 1);
  Run("button ButtonCloseSettings\nbutton ButtonStatistics\nwait 2f\n");
  ASSERT_EQ(Scene(), "scene statistics select");
  EXPECT_EQ(ft::AudioLog::Count("click"), 3);
  EXPECT_TRUE(ft::AudioLog::Entries().back().source);  // played by the statistics scene, which is alive
  Run("button ButtonStatsTimedGame\nwait 1f\n");
  EXPECT_EQ(ft::AudioLog::Count("click"), 4);
}

}  // namespace
}  // namespace menu_test
