/*
 * Drives the game scene through the harness, either for one whole game or for a sweep over the
 * pitch's bands. Both write the mode's signals, load the scene and then poll it, with BotPlayer
 * waiting for and striking the balls. PlayBotGame reacts to whichever panel or ball it finds and
 * tallies each outcome by band, while RunBotSweep chooses where the next ball is placed. The
 * score, lives and records live in the game's statics and signals, so they belong to the game last
 * loaded.
 */
#include "game/bot/BotGame.h"

#include <sstream>

#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/shot/script_Player.h"

namespace game::bot {

namespace {

// An object that is not found counts as inactive, so callers need no separate check.
bool Active(ft::Harness& h, std::string_view name) {
  ft::GameObject* o = h.scene().Find(name);
  return o && o->activeInHierarchy();
}

// Only looks at the button; PressIfUsable is the one that acts.
bool Usable(ft::Harness& h, std::string_view name) {
  ft::GameObject* o = h.scene().Find(name);
  auto* b = o ? o->GetComponent<ft::Button>() : nullptr;
  return b && b->IsInteractable();
}

// Presses a button once it is shown and usable; false when it is not (yet).
bool PressIfUsable(ft::Harness& h, std::string_view name) {
  return h.PressButton(std::string(name));
}

// Writes the signals before the load so that the scene starts with them. Long range is the main
// game plus a flag, and the flag is written for every mode so that one left by an earlier game
// does not carry over.
void LoadGame(ft::Harness& h, std::string_view sport, BotMode mode) {
  signals::kHurlingOrFootball.Set(sport);
  signals::kSelectedGameMode.Set(mode == BotMode::SuddenDeath ? modes::kSuddenDeath
                                 : mode == BotMode::Timed     ? modes::kTimedGame
                                                              : modes::kMainGame);
  signals::kLongRangeMode.Set(mode == BotMode::LongRange);
  signals::kThisIsMultiplayer.Set(false);
  h.Load(std::string(names::kGameScene));
  h.Frames(1);
}

// `ballIndex` counts from 0: with the default of 20, balls 0 to 19 follow the policy and the next
// goes wide.
BotTarget TargetFor(const BotGameOptions& o, int ballIndex, int band) {
  if (o.mode != BotMode::Timed && ballIndex >= o.ballsBeforeMissing)
    return BotTarget::WideLeft;  // away from the bonus marks
  return PolicyTarget(o.policy, band);
}

}  // namespace

BotTarget PolicyTarget(BotPolicy policy, int band) {
  switch (policy) {
    case BotPolicy::Points:
      return BotTarget::Point;
    case BotPolicy::Goals:
      return BotTarget::Goal;
    case BotPolicy::Mixed:
      return band < 0 ? BotTarget::Goal : BotTarget::Point;
  }
  // Reached only by a value outside the enum.
  return BotTarget::Point;
}

namespace {

// `shots` goes up for every ball played, including one that timed out without being struck.
void Tally(BandTally& t, ShotOutcome o) {
  ++t.shots;
  switch (o) {
    case ShotOutcome::Goal:
      ++t.goals;
      break;
    case ShotOutcome::Point:
      ++t.points;
      break;
    case ShotOutcome::Wide:
      ++t.wides;
      break;
    case ShotOutcome::Miss:
    case ShotOutcome::SwipedTooLate:
    case ShotOutcome::NoVerdict:
      ++t.misses;
      break;
  }
}

// Reads the mode from the game's current state, so call it before another game is loaded. A mode
// without records gives an empty list.
std::vector<std::pair<std::string, std::string>> ReadRecords() {
  const std::optional<RecordMode> mode =
      RecordModeFor(GameManagerStatics::gameMode, signals::kLongRangeMode.Get());
  std::vector<std::pair<std::string, std::string>> out;
  if (!mode) return out;
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  for (RecordFamily f : kAllRecordFamilies) {
    std::ostringstream value;
    // The total time is kept in a signal of its own, apart from the counts.
    if (f == RecordFamily::TotalTime) {
      value << signals::RecordTime(*mode, hurling).Get();
    } else {
      value << signals::RecordCount(f, *mode, hurling).Get();
    }
    out.emplace_back(RecordKey(f, *mode, hurling), value.str());
  }
  return out;
}

// The shot numbers whose zones lie in each band, one per column.
constexpr std::array<std::array<int, 3>, 6> kBandShotNumbers = {{
    {0, 6, 7},
    {3, 4, 5},
    {8, 9, 10},
    {11, 12, 13},
    {14, 15, 16},
    {17, 17, 17},
}};

}  // namespace

// Matching is exact and case-sensitive.
std::optional<BotMode> BotModeFromName(std::string_view n) {
  if (n == "main" || n == "main_game") return BotMode::Main;
  if (n == "long" || n == "long_range" || n == "long-range") return BotMode::LongRange;
  if (n == "sudden" || n == "sudden_death" || n == "sudden-death") return BotMode::SuddenDeath;
  if (n == "timed" || n == "timed_game" || n == "timed-game") return BotMode::Timed;
  return std::nullopt;
}

std::string_view BotModeName(BotMode mode) {
  switch (mode) {
    case BotMode::Main:
      return "main game";
    case BotMode::LongRange:
      return "long range";
    case BotMode::SuddenDeath:
      return "sudden death";
    case BotMode::Timed:
      return "timed game";
  }
  return "";
}

std::optional<BotPolicy> BotPolicyFromName(std::string_view n) {
  if (n == "points") return BotPolicy::Points;
  if (n == "goals") return BotPolicy::Goals;
  if (n == "mixed") return BotPolicy::Mixed;
  return std::nullopt;
}

// Each turn of the loop handles one situation, in order of priority: game over, the advert offer,
// no ball ready, then a ball to play. The waiting branches step a frame so that game time moves on
// towards the limit.
BotGameSummary PlayBotGame(ft::Harness& h, const BotGameOptions& o) {
  BotGameSummary summary;
  LoadGame(h, o.sport, o.mode);
  const double start = ft::Time::timeAsDouble();
  const bool hurling = IsHurling(o.sport);
  BotPlayer bot(h);
  while (ft::Time::timeAsDouble() - start < o.maxGameSeconds) {
    if (Active(h, names::kPanelGameOver)) {
      // Set at the first sight of the panel, but the loop goes on until its button is usable, as
      // the records are written by then. If time runs out in between, the game still counts as
      // over.
      summary.gameOver = true;
      if (Usable(h, names::kButtonPlayAgain)) break;
      h.Frames(1);
      continue;
    }
    if (Active(h, names::kPanelAds)) {
      if (!PressIfUsable(h, o.acceptExtraLife ? names::kButtonAdAccept : names::kButtonAdDecline))
        h.Frames(1);
      continue;
    }
    ft::GameObject* ball = bot.ReadyBall();
    if (!ball) {
      h.Frames(1);
      continue;
    }
    // Read before the strike, because the target depends on where the ball rests.
    const int band = BotPlayer::BandOf(ball->transform().position().z, hurling);
    // `summary.balls` is still this ball's index here; it is raised only afterwards.
    BallRecord r = bot.PlayBall(TargetFor(o, summary.balls, band));
    ++summary.balls;
    if (r.struck) ++summary.shots;
    // Band -1 is the penalty spot and must not be used as an index.
    Tally(r.band >= 0 ? summary.bands[static_cast<size_t>(r.band)] : summary.penalties, r.outcome);
    summary.ballRecords.push_back(r);
  }
  // Totals are added up from the tallies once play has ended, so they agree with the per-band
  // lines.
  for (const BandTally& t : summary.bands) {
    summary.goals += t.goals;
    summary.points += t.points;
    summary.wides += t.wides;
    summary.misses += t.misses;
  }
  summary.goals += summary.penalties.goals;
  summary.points += summary.penalties.points;
  summary.wides += summary.penalties.wides;
  summary.misses += summary.penalties.misses;
  // Taken from the game itself and not worked out from the goals and points.
  summary.score = GameManagerStatics::score;
  summary.gameSeconds = ft::Time::timeAsDouble() - start;
  summary.records = ReadRecords();
  return summary;
}

std::string DescribeBotGame(const BotGameSummary& s, const BotGameOptions& o) {
  std::ostringstream out;
  out << "bot " << BotModeName(o.mode) << ", " << (IsHurling(o.sport) ? "hurling" : "football") << ": "
      << (s.gameOver ? "game over" : "stopped before game over") << " after " << s.balls << " balls ("
      << s.shots << " struck) in " << static_cast<int>(s.gameSeconds) << " s of game time\n";
  out << "score " << s.goals << "-" << s.points << " (" << s.score << "), wides " << s.wides << ", misses "
      << s.misses << "\n";
  for (size_t b = 0; b < s.bands.size(); ++b) {
    const BandTally& t = s.bands[b];
    // Bands that saw no ball are left out of the text.
    if (t.shots == 0) continue;
    out << "band " << b << ": " << t.shots << " balls, " << t.goals << " goals, " << t.points << " points, "
        << t.wides << " wides, " << t.misses << " misses\n";
  }
  if (s.penalties.shots > 0)
    out << "penalties: " << s.penalties.shots << " balls, " << s.penalties.scored() << " scored\n";
  for (const auto& [key, value] : s.records) out << "\"" << key << "\" = " << value << "\n";
  return out.str();
}

std::array<BandTally, 6> RunBotSweep(ft::Harness& h, const SweepOptions& o) {
  std::array<BandTally, 6> bands{};
  LoadGame(h, o.sport, BotMode::Main);
  const bool hurling = IsHurling(o.sport);
  BotPlayer bot(h);
  // With 30 balls for each of the 6 bands this is 180. A count of 0 skips the loop, and with it
  // the division by shotsPerBand.
  const int total = o.shotsPerBand * static_cast<int>(bands.size());
  // `i` counts tallied balls, not balls played, so it moves only where a ball is counted.
  for (int i = 0; i < total;) {
    // Gives up after a wait of 10 without a ball and returns what has been counted so far.
    if (!bot.WaitForReadyBall(10.0)) break;
    // The ball in play was placed from the shot number set after the last verdict.
    ft::GameObject* ball = bot.ReadyBall();
    const int band = BotPlayer::BandOf(ball->transform().position().z, hurling);
    BallRecord r = bot.PlayBall(o.target);
    // Keep the game going, and choose the band of the next ball: band by band, column by column.
    GameManagerStatics::lives = 3;
    signals::kLivesRemaining.Set(3);
    // A ball from the penalty spot, or from a band that already has its share, is played but not
    // counted.
    if (band >= 0 && bands[static_cast<size_t>(band)].shots < o.shotsPerBand) {
      Tally(bands[static_cast<size_t>(band)], r.outcome);
      ++i;
    }
    // With 30 per band, i = 31 gives row 1, column 1: shot number 4.
    const int next = i / o.shotsPerBand;
    // After the last counted ball `next` is 6, one past the table, so the loop must end before the
    // lookup.
    if (next >= static_cast<int>(bands.size())) break;
    script_Player::setShotNumber(kBandShotNumbers[static_cast<size_t>(next)][static_cast<size_t>(i % 3)]);
  }
  return bands;
}

}  // namespace game::bot
