// The in-game read-outs: score and best-score labels, life icons, mode label, player name, wind,
// the shot-height meter, the progress camera and the spinner.
#include <string>

#include <cmath>
#include <optional>
#include "ScoringSceneFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scoring/LifeIconDisplay.h"
#include "game/scoring/MoveSlider.h"
#include "game/scoring/ObjectRotate.h"
#include "game/scoring/scriptdisplaySD.h"
#include "game/scoring/scriptdisplayprogressbar.h"
#include "game/shot/scriptdisplaywindspeed.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace names = game::names;

// The name constants are string views while LabelText is handed a std::string, so this wrapper
// makes the copy once for every check below.
std::string Label(ft::Harness& h, std::string_view name) {
  return h.LabelText(std::string(name));
}

// Asking is done through a key: the score label looks at the running goals and points only after
// kDisplayedScoreCanBeUpdated or its restart key is set to "YES". The first frame here changes the
// counts without asking, and both the text and the combined score must stay at zero.
TEST_F(ScoringSceneTest, ScoreLabelRedrawsOnlyWhenAskedAndPublishesTheCombinedScore) {
  Load("H");
  EXPECT_EQ(Label(*h, names::kTextScore), "SCORE\n0-0 (0)");
  Prefs::SetInt(keys::kRunningScoreGoal, 1);
  Prefs::SetInt(keys::kRunningScorePoints, 4);
  h->Frames(1);
  EXPECT_EQ(Label(*h, names::kTextScore), "SCORE\n0-0 (0)");
  EXPECT_EQ(Prefs::GetInt(keys::kCurrentScore), 0);
  struct Case {
    int goals, points;
    std::string_view text;
  };
  // A goal is worth three points, so 12-31 reads 3 * 12 + 31 = 67. The second row is lower than
  // the first, which shows that a redraw replaces the old text and total and does not add to them.
  for (const Case& c :
       {Case{1, 4, "SCORE\n1-4 (7)"}, Case{0, 2, "SCORE\n0-2 (2)"}, Case{12, 31, "SCORE\n12-31 (67)"}}) {
    Prefs::SetInt(keys::kRunningScoreGoal, c.goals);
    Prefs::SetInt(keys::kRunningScorePoints, c.points);
    Prefs::SetString(keys::kDisplayedScoreCanBeUpdated, "YES");
    h->Frames(1);
    EXPECT_EQ(Label(*h, names::kTextScore), c.text);
    EXPECT_EQ(Prefs::GetInt(keys::kCurrentScore), 3 * c.goals + c.points);
    // The label takes the request as it redraws, so each round of the loop has to ask again.
    EXPECT_EQ(Prefs::GetString(keys::kDisplayedScoreCanBeUpdated), "NO");
  }
  // A restart zeroes the running score and redraws.
  Prefs::SetString(keys::kRestartDisplayCurrentGameScore, "YES");
  // The loop left 12-31 in the prefs and on the label, so the zeros expected next can only come
  // from the restart.
  h->Frames(2);
  EXPECT_EQ(Label(*h, names::kTextScore), "SCORE\n0-0 (0)");
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScorePoints), 0);
  EXPECT_EQ(Prefs::GetString(keys::kRestartDisplayCurrentGameScore), "NO");
}

// The best-score label reads the best game of the mode and sport being played; in training and in a
// head-to-head match it keeps what it showed.
TEST_F(ScoringSceneTest, BestScoreLabelReadsTheRecordOfTheModeAndSport) {
  struct Case {
    std::string_view sport, mode, longRange, multiplayer, goalsKey, pointsKey, text;
  };
  // Each row names the two records that hold 2 goals and 5 points, shown as 3 * 2 + 5 = 11.
  // Football adds a suffix to the key, and long range takes the place of "Main Game" in it. The
  // last two rows also fill their records but expect 0-0 (0), because the label must not read them
  // there.
  const Case cases[] = {
      {"H", "main_game", "no", "NO", "High Score Goals Main Game", "High Score Points Main Game",
       "BEST\n2-5 (11)"},
      {"F", "main_game", "no", "NO", "High Score Goals Main Game Football",
       "High Score Points Main Game Football", "BEST\n2-5 (11)"},
      {"H", "main_game", "yes", "NO", "High Score Goals Long Range", "High Score Points Long Range",
       "BEST\n2-5 (11)"},
      {"F", "main_game", "yes", "NO", "High Score Goals Long Range Football",
       "High Score Points Long Range Football", "BEST\n2-5 (11)"},
      {"H", "sudden_death", "no", "NO", "High Score Goals Sudden Death", "High Score Points Sudden Death",
       "BEST\n2-5 (11)"},
      {"F", "timed_game", "no", "NO", "High Score Goals Timed Game Football",
       "High Score Points Timed Game Football", "BEST\n2-5 (11)"},
      {"H", "training", "no", "NO", "High Score Goals Main Game", "High Score Points Main Game",
       "BEST\n0-0 (0)"},
      {"H", "timed_game", "no", "YES", "High Score Goals Timed Game", "High Score Points Timed Game",
       "BEST\n0-0 (0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.goalsKey) + " in " + std::string(c.mode) + ", multiplayer " +
                 std::string(c.multiplayer));
    Load(c.sport, c.mode, c.longRange);
    Prefs::SetString(keys::kThisIsMultiplayer, c.multiplayer);
    // Decoys: the other sport's and the other variant's records.
    Prefs::SetInt("High Score Goals Main Game", 9);
    Prefs::SetInt("High Score Goals Long Range", 9);
    Prefs::SetInt("High Score Goals Main Game Football", 9);
    // The row's own record is written after the decoys because it may be one of them: in the first
    // row 2 replaces the 9 just stored. A label reading a wrong goals key among the decoys would
    // show 9 goals.
    Prefs::SetInt(std::string(c.goalsKey), 2);
    Prefs::SetInt(std::string(c.pointsKey), 5);
    // The records were written after the scene loaded, so the label needs this request to read
    // them.
    Prefs::SetString(keys::kRestartBestScore, "YES");
    h->Frames(1);
    EXPECT_EQ(Label(*h, names::kTextBestScore), c.text);
    // In training the label is hidden (its place shows the tutorial) and takes the key when shown again.
    if (c.mode != "training") {
      // This covers the head-to-head row too: there the label takes the key although it leaves its
      // text alone.
      EXPECT_EQ(Prefs::GetString(keys::kRestartBestScore), "NO");
    }
  }
}

TEST_F(ScoringSceneTest, LifeIconsFollowTheLivesShownPerMode) {
  struct Case {
    std::string_view mode;
    int lives;
    std::string_view extraLife;
    std::optional<bool> icon1, icon2, icon3;  // none: left as it is
  };
  // In the main game icon n is lit while at least n lives remain: with 2 lives, icons 1 and 2. The
  // exception is an accepted offer at 0 lives, which already lights icon 1. In sudden death the
  // same "YES" lights nothing, and training makes no decision for icon 1 at all.
  const Case cases[] = {
      {"main_game", 3, "", true, true, true},
      {"main_game", 2, "", true, true, false},
      {"main_game", 1, "Already Used", true, false, false},
      {"main_game", 0, "WAITING", false, false, false},
      {"main_game", 0, "YES", true, false, false},  // the offer accepted, the life not yet granted
      {"sudden_death", 1, "YES", false, false, false},
      {"timed_game", 99, "", false, false, false},
      {"training", 100, "", std::nullopt, false, false},
  };
  Load("H");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " with " + std::to_string(c.lives) + " lives, offer " +
                 std::string(c.extraLife));
    Prefs::SetString(keys::kSelectedGameMode, c.mode);
    Prefs::SetInt(keys::kLivesRemaining, c.lives);
    Prefs::SetString(keys::kExtraLifeRequested, c.extraLife);
    // Drawn works from the stored prefs alone, so no frame has to run between writing them and
    // asking.
    EXPECT_EQ(game::LifeIconDisplay::Drawn(1), c.icon1);
    EXPECT_EQ(game::LifeIconDisplay::Drawn(2), c.icon2);
    EXPECT_EQ(game::LifeIconDisplay::Drawn(3), c.icon3);
  }
}

TEST_F(ScoringSceneTest, LifeIconsInTheSceneShowTheSportsBallAndTheLives) {
  for (std::string_view sport : {"H", "F"}) {
    Load(sport);
    // The image names count from 0 and the icons from 1, so icon(0) is icon 1. The lookup is
    // repeated on each call, as every sport loads the scene anew.
    auto icon = [&](int i) {
      return Find(names::kSliotarImages[static_cast<size_t>(i)])->GetComponent<ft::RawImage>();
    };
    // Without this check a missing icon would pass the next comparison if the catalogue gave null
    // as well.
    ASSERT_NE(icon(0)->texture, nullptr);
    EXPECT_EQ(icon(0)->texture, game::assets::Texture(sport == "H" ? "icon_sliotar" : "icon_football"));
    Prefs::SetInt(keys::kLivesRemaining, 2);
    h->Frames(1);
    EXPECT_TRUE(icon(0)->enabled);
    EXPECT_TRUE(icon(1)->enabled);
    EXPECT_FALSE(icon(2)->enabled);
    // Icon 1 takes its restart key and decides nothing else in that frame.
    Prefs::SetInt(keys::kLivesRemaining, 0);
    Prefs::SetString(keys::kRestartDisplaySliotar1, "YES");
    h->Frames(1);
    EXPECT_EQ(Prefs::GetString(keys::kRestartDisplaySliotar1), "NO");
    EXPECT_TRUE(icon(0)->enabled);
    // Icon 1 was still lit with 0 lives stored, since the restart used up the frame. Only this
    // next frame applies the lives and hides it.
    h->Frames(1);
    EXPECT_FALSE(icon(0)->enabled);
  }
}

TEST_F(ScoringSceneTest, ModeLabelAndPlayerName) {
  struct Case {
    std::string_view mode, longRange, text;
  };
  for (const Case& c :
       {Case{"sudden_death", "no", "SUDDEN DEATH"}, Case{"training", "no", "TRAINING"},
        Case{"main_game", "no", ""}, Case{"main_game", "yes", ""}, Case{"timed_game", "no", ""}}) {
    // The text rule is checked directly for every mode, because the label itself is read only
    // where it is active.
    EXPECT_EQ(game::scriptdisplaySD::ModeText(c.mode), c.text);
    Load("H", c.mode, c.longRange);
    // The game manager shows the label in sudden death only.
    if (Find(names::kTextSD)->activeInHierarchy()) {
      EXPECT_EQ(Label(*h, names::kTextSD), c.text) << c.mode;
    }
  }
  Load("H", "main_game", "no", {{game::keys::kUserName1, "Aoife"}});
  EXPECT_EQ(Label(*h, names::kTextUserName), "Aoife");
}

TEST_F(ScoringSceneTest, WindReadOutsRoundHalvesToEvenAndTurnTheArrowForAWindToTheLeft) {
  struct Case {
    float wind;
    std::string_view text;
    float arrow;  // degrees about z
  };
  // The number is the wind's size times ten, to one decimal, with a trailing zero dropped: 0.5
  // gives 5. The halves are exact in binary, so they are true ties: 0.125 gives 1.25 and goes down
  // to 1.2, 0.375 gives 3.75 and goes up to 3.8. A wind of -0.004 rounds to 0 and leaves the arrow
  // unturned despite its sign.
  const Case cases[] = {
      {0.37f, "3.7km\\h", 0.0f},     {-0.37f, "3.7km\\h", 180.0f}, {0.125f, "1.2km\\h", 0.0f},
      {-0.125f, "1.2km\\h", 180.0f}, {0.375f, "3.8km\\h", 0.0f},   {0.0f, "0km\\h", 0.0f},
      {0.5f, "5km\\h", 0.0f},        {-0.004f, "0km\\h", 0.0f},
  };
  Load("H");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    EXPECT_EQ(game::scriptdisplaywindspeed::WindText(c.wind), c.text);
    Prefs::SetFloat(keys::kWindDirection, c.wind);
    h->Frames(1);
    EXPECT_EQ(Label(*h, names::kTextWindSpeed), c.text);
    EXPECT_NEAR(Find(names::kImageWindDirection)->transform().eulerAngles().z, c.arrow, 1e-3f);
  }
  // The text is shown again every frame, the wind unchanged, over whatever was written on the label.
  Find(names::kTextWindSpeed)->GetComponent<ft::Text>()->text = "stale";
  // The last row's -0.004 is still stored, so the label must return to the same zero text.
  h->Frames(1);
  EXPECT_EQ(Label(*h, names::kTextWindSpeed), "0km\\h");
}

// A small scene of the read-outs that need no game: the progress camera, the spinner and the meter.
TEST(ReadOutFixtureTest, ProgressCameraSpinnerAndMeter) {
  ft::SceneManager::Register("read-out fixture", [](ft::Scene& scene) {
    ft::GameObject* o = scene.CreateObject("progress");
    o->AddComponent<ft::Camera>();
    o->AddComponent<game::scriptdisplayprogressbar>();
    o->AddComponent<game::ObjectRotate>();
    ft::GameObject* meter = scene.CreateObject("meter");
    // The right side of an assignment is evaluated first, so the slider is added before the
    // MoveSlider that is pointed at it.
    meter->AddComponent<game::MoveSlider>()->mainSlider = meter->AddComponent<ft::Slider>();
  });
  for (std::string_view mode : {"timed_game", "main_game", "sudden_death", "training"}) {
    SCOPED_TRACE(std::string(mode));
    ft::Harness h;
    // The mode is stored before the scene loads, so the camera can be judged after a single frame.
    Prefs::SetString(keys::kSelectedGameMode, mode);
    ASSERT_TRUE(h.Load("read-out fixture"));
    h.Frames(1);
    ft::GameObject* o = h.scene().Find("progress");
    EXPECT_EQ(o->GetComponent<ft::Camera>()->enabled, mode == "timed_game");
    // The spinner turns 100 degrees per second of game time about its own up axis.
    h.Seconds(0.5);
    // The expected angle comes from the clock and not from the half second just run, because the
    // earlier frame turned the spinner too. At 0.5 s on the clock it would be 50 degrees; the
    // remainder by 360 matches the way Euler angles wrap.
    EXPECT_NEAR(o->transform().eulerAngles().y, std::fmod(100.0 * ft::Time::timeAsDouble(), 360.0), 0.01);
    EXPECT_NEAR(o->transform().eulerAngles().x, 0.0f, 1e-3f);
  }
  ft::Harness h;
  ASSERT_TRUE(h.Load("read-out fixture"));
  auto* slider = h.scene().Find("meter")->GetComponent<ft::Slider>();
  // The values rise to the full mark, drop to zero and rise again, so the slider must follow both
  // ways and reach both ends unscaled.
  for (float percent : {0.25f, 1.0f, 0.0f, 0.6f}) {
    Prefs::SetFloat(keys::kCycleAnglePercent, percent);
    h.Frames(2);  // at least one physics step
    EXPECT_FLOAT_EQ(slider->value, percent);
  }
}

}  // namespace
}  // namespace scoring_test
