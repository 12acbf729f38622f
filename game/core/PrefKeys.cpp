/*
 * Assembles preference keys by joining fixed pieces of text. Enum values index the tables
 * directly, so table rows must stay in enum order. Changing any piece renames the key, and values
 * saved under the old name are no longer found.
 */
#include "game/core/PrefKeys.h"

#include <cassert>

namespace game {
namespace {

constexpr std::string_view kRestartPrefix = "Restart ";

constexpr std::array<std::string_view, kTrainingStepCount> kOrdinals = {
    "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Nineth", "Tenth",
};

// Each suffix starts with its own space because TrainingStepKey joins the parts without one.
constexpr std::array<std::string_view, 3> kTrainingSuffixes = {
    " tap has been completed",   // TrainingStep::TapCompleted
    " training shot taken",      // TrainingStep::ShotTaken
    " training sliotar placed",  // TrainingStep::SliotarPlaced
};

constexpr std::string_view kLeaderboardPosPrefix = "LeaderboardPos";

// The two switches let RecordKey treat all families alike, with no special case per family.
struct FamilyText {
  std::string_view name;
  bool highScoreModeParts;  // " Main Game" for the main game instead of the empty text
  bool sportSuffix;         // " Football" in football
};

// Indexed by RecordFamily.
constexpr std::array<FamilyText, 8> kFamilies = {{
    {"Games Played", false, true},
    {"Points Total", false, true},
    {"Wides Total", false, true},
    {"Total Time", false, true},
    {"High Score", true, true},
    {"High Score Goals", true, true},
    {"High Score Points", true, true},
    {"Shots Taken", false, false},
}};

// The columns differ only for the main game, where totals add nothing and high scores add " Main
// Game".
struct ModeParts {
  std::string_view totals;
  std::string_view highScore;
};

// Indexed by RecordMode.
constexpr std::array<ModeParts, 4> kModeParts = {{
    {"", " Main Game"},
    {" Long Range", " Long Range"},
    {" Sudden Death", " Sudden Death"},
    {" Timed Game", " Timed Game"},
}};

constexpr std::string_view kFootballSuffix = " Football";

}  // namespace

std::string RestartKey(std::string_view componentName) {
  std::string key(kRestartPrefix);
  key += componentName;
  return key;
}

std::string TrainingStepKey(int step, TrainingStep kind) {
  assert(step >= 1 && step <= kTrainingStepCount);
  // Steps count from 1 and the table from 0: step 1 with TapCompleted gives "First tap has been
  // completed".
  std::string key(kOrdinals[static_cast<size_t>(step - 1)]);
  key += kTrainingSuffixes[static_cast<size_t>(kind)];
  return key;
}

std::string LeaderboardPosKey(int rank) {
  return std::string(kLeaderboardPosPrefix) + std::to_string(rank);
}

std::optional<RecordMode> RecordModeFor(std::string_view gameMode, bool longRange) {
  if (gameMode == modes::kMainGame) return longRange ? RecordMode::LongRange : RecordMode::MainGame;
  if (gameMode == modes::kSuddenDeath) return RecordMode::SuddenDeath;
  if (gameMode == modes::kTimedGame) return RecordMode::TimedGame;
  return std::nullopt;
}

std::string RecordKey(RecordFamily family, RecordMode mode, bool hurling) {
  const FamilyText& f = kFamilies[static_cast<size_t>(family)];
  const ModeParts& m = kModeParts[static_cast<size_t>(mode)];
  std::string key(f.name);
  // For the main game in football, HighScore gives "High Score Main Game Football", but
  // PointsTotal gives "Points Total Football".
  key += f.highScoreModeParts ? m.highScore : m.totals;
  if (f.sportSuffix && !hurling) key += kFootballSuffix;
  return key;
}

std::string RecordKey(RecordFamily family, std::string_view gameMode, bool longRange, bool hurling) {
  std::optional<RecordMode> mode = RecordModeFor(gameMode, longRange);
  // An empty result means there is nothing to record, so callers need to test for it before using
  // the key.
  return mode ? RecordKey(family, *mode, hurling) : std::string();
}

}  // namespace game
