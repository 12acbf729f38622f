/*
 * Supplies the signals whose keys are assembled from parts, and decides which keys must persist.
 * The first lookup of a built signal fills one table with all of them; later lookups only compute
 * an index into it, so the order of the filling loops must match the index formulas. KeepingOf
 * does not use that table and compares key texts directly.
 */
#include "game/core/GameSignals.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <string>
#include <vector>

namespace game::signals {
namespace {

// The keys the built families name, made once and kept for the program's life (the typed constants
// view them; a deque never moves its elements).
struct BuiltKeys {
  // Declared first, so the strings are destroyed after the signals that view them.
  std::deque<std::string> texts;
  std::vector<YesNoFlag> trainingSteps;  // (step - 1) * 3 + kind
  std::vector<IntKey> leaderboard;       // by index in kLeaderboardRanks
  std::vector<IntKey> recordCounts;      // (family * 4 + mode) * 2 + football
  std::vector<FloatKey> recordTimes;     // mode * 2 + football

  BuiltKeys() {
    // The view is taken from the stored string, not from the parameter, which dies when the call
    // returns.
    auto keep = [&](std::string key) -> std::string_view { return texts.emplace_back(std::move(key)); };
    for (int step = 1; step <= kTrainingStepCount; ++step)
      for (TrainingStep kind :
           {TrainingStep::TapCompleted, TrainingStep::ShotTaken, TrainingStep::SliotarPlaced})
        trainingSteps.emplace_back(keep(TrainingStepKey(step, kind)));
    for (int rank : kLeaderboardRanks) leaderboard.emplace_back(keep(LeaderboardPosKey(rank)));
    for (RecordFamily f : kAllRecordFamilies)
      for (RecordMode m : kAllRecordModes)
        for (bool hurling : {true, false}) {
          // TotalTime holds floats, so its count slot gets an empty key just to keep RecordIndex
          // right for the families after it. Only this family fills recordTimes, which is why that
          // index has no family term.
          if (f == RecordFamily::TotalTime) {
            recordCounts.emplace_back(std::string_view());
            recordTimes.emplace_back(keep(RecordKey(f, m, hurling)));
          } else {
            recordCounts.emplace_back(keep(RecordKey(f, m, hurling)));
          }
        }
  }
};

const BuiltKeys& Built() {
  static const BuiltKeys built;
  return built;
}

// HighScore (4) in SuddenDeath (2) for football gives (4 * 4 + 2) * 2 + 1 = 37.
size_t RecordIndex(RecordFamily family, RecordMode mode, bool hurling) {
  return (static_cast<size_t>(family) * kAllRecordModes.size() + static_cast<size_t>(mode)) * 2 +
         (hurling ? 0 : 1);
}

// The profile keys (records and statistics are recognised by their families below).
constexpr std::array<std::string_view, 10> kProfileKeys = {
    keys::kUserName1,     keys::kCountyInt,          keys::kPolicyAccepted,           keys::kGameIsMuted,
    keys::kCountToNextAd, keys::kAchievement1Status, keys::kCurrentValueAchievement1, keys::kLeftHanded,
    keys::kSoundVolume,   keys::kPendingScorePost,
};

}  // namespace

const YesNoFlag& TrainingStepFlag(int step, TrainingStep kind) {
  assert(step >= 1 && step <= kTrainingStepCount);
  return Built().trainingSteps[static_cast<size_t>(step - 1) * 3 + static_cast<size_t>(kind)];
}

const IntKey& LeaderboardPos(int rank) {
  // The index is the rank's position in the list, not the rank itself: rank 10 is entry 2.
  const auto it = std::find(kLeaderboardRanks.begin(), kLeaderboardRanks.end(), rank);
  assert(it != kLeaderboardRanks.end());
  return Built().leaderboard[static_cast<size_t>(it - kLeaderboardRanks.begin())];
}

const IntKey& RecordCount(RecordFamily family, RecordMode mode, bool hurling) {
  // The slots of TotalTime are placeholders with an empty key; use RecordTime for that family.
  assert(family != RecordFamily::TotalTime);
  return Built().recordCounts[RecordIndex(family, mode, hurling)];
}

const FloatKey& RecordTime(RecordMode mode, bool hurling) {
  return Built().recordTimes[static_cast<size_t>(mode) * 2 + (hurling ? 0 : 1)];
}

Keeping KeepingOf(std::string_view key) {
  if (key == keys::kOrbeckBallsPlaced) return Keeping::Persistent;
  if (std::find(kProfileKeys.begin(), kProfileKeys.end(), key) != kProfileKeys.end())
    return Keeping::Persistent;
  // Tries every family, mode and sport, building a string each time, so an unknown key costs the
  // full search before it counts as per-game.
  for (RecordFamily f : kAllRecordFamilies)
    for (RecordMode m : kAllRecordModes)
      for (bool hurling : {true, false})
        if (key == RecordKey(f, m, hurling)) return Keeping::Persistent;
  return Keeping::PerGame;
}

}  // namespace game::signals
