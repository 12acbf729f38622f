// The statistics scene's figures and text for every mode of both sports.
#include <string>

#include "MenuFixture.h"
#include "engine/prefs/Prefs.h"
#include "game/scoring/StatisticsFormat.h"

namespace menu_test {
namespace {

using ft::Prefs;

TEST(StatisticsFormat, RateRoundsHalvesToEvenAndTimeReadsHoursMinutesSeconds) {
  EXPECT_FLOAT_EQ(game::RoundRateToTenth(12.25f), 12.2f);
  EXPECT_FLOAT_EQ(game::RoundRateToTenth(12.35f), 12.4f);
  // The arguments are points and shots, and the percentage comes back already rounded: 2 of 3 is
  // 66.67, so 66.7. No shots gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(game::ScoreRate(9, 12), 75.0f);
  EXPECT_FLOAT_EQ(game::ScoreRate(2, 3), 66.7f);
  EXPECT_FLOAT_EQ(game::ScoreRate(0, 0), 0.0f);
  // A whole rate loses its decimal part, so 50.0 reads "50".
  const std::pair<float, const char*> rates[] = {
      {66.7f, "66.7"}, {50.0f, "50"}, {0.0f, "0"}, {12.2f, "12.2"}};
  for (const auto& [rate, text] : rates) EXPECT_EQ(game::PlainDecimal(rate), text);
  // Part seconds are cut off, not rounded: 3599.9 stays at 0:59:59. Hours are not padded and may
  // take two digits, and a negative time reads as zero.
  const std::pair<float, const char*> times[] = {{5400.0f, "1:30:00"},
                                                 {3599.9f, "0:59:59"},
                                                 {36000.0f, "10:00:00"},
                                                 {0.0f, "0:00:00"},
                                                 {-3.0f, "0:00:00"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(game::PlayTime(seconds), text) << seconds;
}

// Each mode button shows that mode's records of the current sport only, with shots = points + wides.
TEST_F(MenuTest, StatisticsShowEachModeOfTheCurrentSport) {
  struct Case {
    std::string sport, button, suffix, header;
  };
  // The suffix is the tail of the store keys: the mode's name, then " Football" for football.
  // Hurling's main game has neither, so its suffix is empty.
  const Case cases[] = {
      {"H", "ButtonStatsMainGame", "", "MAIN GAME"},
      {"H", "ButtonStatsTimedGame", " Timed Game", "TIMED GAME"},
      {"F", "ButtonStatsSuddenDeath", " Sudden Death Football", "SUDDEN DEATH"},
      {"F", "ButtonStatsLongRange", " Long Range Football", "LONG RANGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + " " + c.sport);
    // Running the fixture's teardown and setup by hand starts each case as a test of its own
    // would.
    TearDown();
    SetUp();
    Prefs::SetString("HurlingOrFootball", c.sport);
    // 49 points and 351 wides make 400 shots, and 49 of 400 is 12.25%, a tie that must show as
    // 12.2%.
    Prefs::SetInt("Points Total" + c.suffix, 49);
    Prefs::SetInt("Wides Total" + c.suffix, 351);
    Prefs::SetFloat("Total Time" + c.suffix, 5400.0f);
    // The high score is the one key that names the main game; the other totals use the bare key
    // there.
    Prefs::SetInt("High Score" + (c.suffix.empty() ? " Main Game" : c.suffix), 17);
    Prefs::SetInt("Games Played" + c.suffix, 4);
    // The other sport's records of the same mode are never shown.
    const std::string other =
        c.sport == "H" ? c.suffix + " Football" : c.suffix.substr(0, c.suffix.size() - 9);
    // For hurling the other key gains " Football"; for football the last 9 characters, the length
    // of " Football", are cut off. The 1000s would change the shots, points and games shown if the
    // sports were mixed.
    Prefs::SetInt("Points Total" + other, 1000);
    Prefs::SetInt("Games Played" + other, 1000);
    Load("scene statistics select");
    Run("button " + c.button + "\nwait 1f\n");
    EXPECT_EQ(h->LabelText("TextStatsHeader"), c.header);
    EXPECT_EQ(
        h->LabelText("TextStatsMain"),
        "HIGH SCORE: 17 \nTOTAL TIME : 1:30:00 \nGAMES PLAYED : 4 \nSHOTS TAKEN : 400 \nPOINTS TOTAL : 49 "
        "\nMISS TOTAL : 351 \nSCORE RATE : 12.2%");
  }
}

// A mode never played reads all zeros; a hurling record is not shown for football.
TEST_F(MenuTest, StatisticsOfAModeNeverPlayedAreZero) {
  // The keys below have no suffix, so they belong to hurling's main game and football must still
  // read zeros.
  Prefs::SetString("HurlingOrFootball", "F");
  Prefs::SetInt("Points Total", 9);
  Prefs::SetInt("Wides Total", 3);
  // No button is pressed before the first check: the scene opens on the main game by itself.
  Load("scene statistics select");
  EXPECT_EQ(h->LabelText("TextStatsHeader"), "MAIN GAME");
  EXPECT_EQ(h->LabelText("TextStatsMain"),
            "HIGH SCORE: 0 \nTOTAL TIME : 0:00:00 \nGAMES PLAYED : 0 \nSHOTS TAKEN : 0 \nPOINTS TOTAL : 0 "
            "\nMISS TOTAL : 0 \nSCORE RATE : 0%");
  // The sport changes while the scene is open, so the button must read it again when pressed. 9
  // points and 3 wides then give 12 shots and 75%.
  Prefs::SetString("HurlingOrFootball", "H");
  Run("button ButtonStatsMainGame\nwait 1f\n");
  EXPECT_NE(h->LabelText("TextStatsMain")
                .find("SHOTS TAKEN : 12 \nPOINTS TOTAL : 9 \nMISS TOTAL : 3 \nSCORE RATE : 75%"),
            std::string::npos)
      << h->LabelText("TextStatsMain");
}

}  // namespace
}  // namespace menu_test
