/*
 * Shows the lifetime records of one game mode as a block of text. Start loads the main game, and
 * the operations registered in Awake switch to another mode. Each path ends in LoadMode, which
 * reads the records of that mode and the current sport into the fields, derives the shots, rate
 * and clock parts from them, and then calls UpdateText. UpdateText only formats the fields, so
 * they must be filled first.
 */
#include "game/scoring/script_statistics_text.h"

#include <string_view>

#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/scoring/StatisticsFormat.h"

namespace game {

namespace {

using namespace signals;

struct ModeView {
  RecordMode mode;
  std::string_view operation;
  std::string_view header;
};

constexpr ModeView kViews[] = {
    {RecordMode::MainGame, "LoadStatisticsMainGameScene", "MAIN GAME"},
    {RecordMode::TimedGame, "LoadStatisticsTimedGameScene", "TIMED GAME"},
    {RecordMode::SuddenDeath, "LoadStatisticsSuddenDeathScene", "SUDDEN DEATH"},
    {RecordMode::LongRange, "LoadStatisticsLongRangeScene", "LONG RANGE"},
};

}  // namespace

void script_statistics_text::Awake() {
  // The callbacks keep a reference to their table entry, which stays valid because kViews has
  // static storage; a table local to this function would leave them dangling.
  for (const ModeView& v : kViews)
    RegisterOperation(std::string(v.operation), [this, &v] { LoadMode(v.mode); });
}

void script_statistics_text::Start() {
  LoadStatisticsMainGameScene();
}

void script_statistics_text::LoadStatisticsMainGameScene() {
  LoadMode(RecordMode::MainGame);
}
void script_statistics_text::LoadStatisticsTimedGameScene() {
  LoadMode(RecordMode::TimedGame);
}
void script_statistics_text::LoadStatisticsSuddenDeathScene() {
  LoadMode(RecordMode::SuddenDeath);
}
void script_statistics_text::LoadStatisticsLongRangeScene() {
  LoadMode(RecordMode::LongRange);
}

void script_statistics_text::LoadMode(RecordMode mode) {
  for (const ModeView& v : kViews)
    if (v.mode == mode && headerText) headerText->text = std::string(v.header);
  // The sport is read again on each load, so a mode switch also picks up a changed sport.
  const bool hurling = IsHurling(kHurlingOrFootball.Get());
  txt_wides_total = RecordCount(RecordFamily::WidesTotal, mode, hurling).Get();
  txt_time_total = RecordTime(mode, hurling).Get();
  txt_high_score = RecordCount(RecordFamily::HighScore, mode, hurling).Get();
  txt_games_played = RecordCount(RecordFamily::GamesPlayed, mode, hurling).Get();
  txt_total_points = RecordCount(RecordFamily::PointsTotal, mode, hurling).Get();
  // Shots shown are points plus wides (not the shots records).
  txt_shots_taken = txt_total_points + txt_wides_total;
  // The rate needs both totals in place: 30 points and 10 wides pass 30 and 40 here.
  txt_score_rate = ScoreRate(txt_total_points, txt_shots_taken);
  const HoursMinutesSeconds t = SplitPlayTime(txt_time_total);
  txt_hours = t.hours;
  txt_minutes = t.minutes;
  txt_seconds = t.seconds;
  // Minutes and seconds are printed from these strings, while hours are printed as a plain number.
  txt_minutes_padding = TwoDigits(txt_minutes);
  txt_seconds_padding = TwoDigits(txt_seconds);
  UpdateText();
}

void script_statistics_text::UpdateText() {
  // Without a text reference the fields still hold the loaded values.
  if (!mainText) return;
  mainText->text = "HIGH SCORE: " + std::to_string(txt_high_score) +
                   " \nTOTAL TIME : " + std::to_string(txt_hours) + ":" + txt_minutes_padding + ":" +
                   txt_seconds_padding + " \nGAMES PLAYED : " + std::to_string(txt_games_played) +
                   " \nSHOTS TAKEN : " + std::to_string(txt_shots_taken) +
                   " \nPOINTS TOTAL : " + std::to_string(txt_total_points) +
                   " \nMISS TOTAL : " + std::to_string(txt_wides_total) +
                   " \nSCORE RATE : " + PlainDecimal(txt_score_rate) + "%";
}

}  // namespace game
