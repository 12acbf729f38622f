// Every stored key's exact text, kind and truth spelling, spelled out here and not taken from the
// code's own constants: saved stores, scripts and the printed store depend on them. Each row writes
// through one typed signal and reads the store by the literal key.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameSignals.h"

namespace game::signals {
namespace {

// A write through a typed signal: flags and restart requests write their true text, number keys 7 or
// 0.5, text keys "x", choice keys their waiting (or "YES") choice.
template <Spelling S>
std::function<void()> W(const Flag<S>& f) {
  // The key object is captured by copy because the write runs later, from the test's loop. Rows()
  // also passes in results of calls such as LeaderboardPos(1), and a reference to a temporary
  // would dangle by then.
  return [f] { f.Set(true); };
}
std::function<void()> W(const RestartRequest& r) {
  // Raise takes no value; the rows expect it to leave "YES", the text that Take later looks for.
  return [r] { r.Raise(); };
}
std::function<void()> W(const IntKey& k) {
  return [k] { k.Set(7); };
}
std::function<void()> W(const FloatKey& k) {
  // 0.5 has an exact binary form, so the printed value carries no rounding digits and can be
  // compared as text.
  return [k] { k.Set(0.5f); };
}
std::function<void()> W(const TextKey& k) {
  return [k] { k.Set("x"); };
}
template <typename E, size_t N>
std::function<void()> W(const ChoiceKey<E, N>& k, E value) {
  // The value is fixed per row, so one choice key can have several rows: kExtraLifeRequested has
  // four, one for each text it is expected to write.
  return [k, value] { k.Set(value); };
}

// Pairs a delayed write with the text expected from it. The key is not stored apart: the test cuts
// it from `stored` at the first " = ", so a key containing that sequence could not be tested this
// way.
struct Row {
  std::function<void()> write;
  const char* stored;  // the store's description of the key afterwards: "key = value (kind)"
};

// Keys kept on disk as records, statistics and profile; every other key is a per-game signal.
const std::set<std::string> kPersistent = {
    "UserName1",
    "CountyInt",
    "policy accepted",
    "game is muted",
    "count to next ad",
    "achievement1 status",
    "current_value_achievement_1",
    "left handed",
    "sound volume",
    "pending score post",
    "OrbeckBallsPlaced",
    "Games Played",
    "Total Time Timed Game Football",
    "High Score Goals Main Game",
    "Shots Taken Long Range",
};

// Building the rows writes nothing; a store changes only when a row's `write` is called, so a
// store must be bound by then. The order of rows is free, as the test empties the store before
// each. Keys made by functions are sampled, not listed in full: LeaderboardPos at 1, 50 and 1000,
// for example. The last argument of the record functions does not always show in the key: false
// gives "Total Time Timed Game Football" for the timed game but plain "Shots Taken Long Range" for
// long range.
std::vector<Row> Rows() {
  return {
      {W(kRestartGameManager), "Restart script_game_manager = YES (text)"},
      {W(kRestartUniversalPlane), "Restart script_universal_plane = YES (text)"},
      {W(kRestartPlanePitch), "Restart script_plane_pitch = YES (text)"},
      {W(kRestartDisplayCurrentGameScore), "Restart scriptdisplaycurrentgamescore = YES (text)"},
      {W(kRestartDisplaySliotar1), "Restart scriptdisplaysliotar1 = YES (text)"},
      {W(kRestartBestScore), "Restart Best Score = YES (text)"},
      {W(kRestartPlayer), "Restart script_Player = YES (text)"},
      {W(kRestartTimeLimit), "Restart script time limit = YES (text)"},
      {W(kRestartBonus), "Restart script_bonus = YES (text)"},
      {W(kRestartNextTrainingMessage), "Restart scriptNextTrainingMessage = YES (text)"},
      {W(kRestartHurleyAnimation), "Restart script_hurley_animation = YES (text)"},
      {W(kRestartDisplayTimed), "Restart scriptdisplayTimed = YES (text)"},
      {W(kRestartCircularProgress), "Restart CircularProgress = YES (text)"},
      {W(kRestartShowAllButtons), "Restart scriptShowAllButtons = YES (text)"},
      {W(kRestartGetOnlineScores), "Restart GetOnlineScores = YES (text)"},
      {W(kRestartSliotarRaycast), "Restart script_sliotar_raycast = YES (text)"},

      {W(kHurlingOrFootball), "HurlingOrFootball = x (text)"},
      {W(kSelectedGameMode), "selectedGameMode = x (text)"},
      {W(kLongRangeMode), "longRangeMode = yes (text)"},
      {W(kThisIsMultiplayer), "this_is_multiplayer = YES (text)"},
      {W(kCurrentGameMode), "currentGameMode = x (text)"},
      {W(kPolicyAccepted), "policy accepted = yes (text)"},
      {W(kDisableSliotaForTraining), "disableSliotaForTraining = YES (text)"},

      {W(kGameIsPaused), "game is paused = YES (text)"},
      {W(kSkippableAdIsBeingLoaded), "skippableAdIsBeingLoaded = YES (text)"},
      {W(kLivesRemaining), "Lives Remaining = 7 (int)"},
      {W(kLifeCanBeAdded), "life can be added = YES (text)"},
      {W(kExtraLifeRequested, OfferAnswer::Waiting), "ExtraLifeRequested = WAITING (text)"},
      {W(kExtraLifeRequested, OfferAnswer::AlreadyUsed), "ExtraLifeRequested = Already Used (text)"},
      {W(kExtraLifeRequested, OfferAnswer::Yes), "ExtraLifeRequested = YES (text)"},
      {W(kExtraLifeRequested, OfferAnswer::No), "ExtraLifeRequested = NO (text)"},
      {W(kDisplayedScoreCanBeUpdated), "displayed score can be updated = YES (text)"},
      {W(kRunningScoreGoal), "running score goal = 7 (int)"},
      {W(kRunningScorePoints), "running score points = 7 (int)"},
      {W(kCurrentScore), "Current Score = 7 (int)"},
      {W(kAllowToPostScore), "allowtoPostScore = True (text)"},
      {W(kPostToLeaderboardOnlyOnce), "postToLeaderboardOnlyOnce = True (text)"},
      {W(kCheckLeaderboardEnable), "Check Leaderboard Enable = YES (text)"},
      {W(kShowGameSceneScores), "showGameSceneScores = YES (text)"},
      {W(kConnectionFound), "Connection found = YES (text)"},

      {W(kPotentialBonus), "potential bonus = x (text)"},
      {W(kBonusAchieved), "bonus achieved = x (text)"},
      {W(kAllowTimedGameOver), "Allow Timed Game Over = YES (text)"},
      {W(kExtraTimeBonusCanBeDisplayed), "extra time bonus can be displayed = YES (text)"},
      {W(kFifteenSecondsButtonHasBeenPressed), "15 seconds button has been pressed = YES (text)"},
      {W(kSecondsHaveBeenAdded), "seconds have been added = YES (text)"},
      {W(kExtraTimeRequested), "extra time requested = YES (text)"},
      {W(kTimedGameAdAlreadyViewed), "Timed Game ad already viewed = YES (text)"},

      {W(kSliotarIsInPlay), "Sliotar is in play = YES (text)"},
      {W(kSliotarIsDead), "Sliotar Is Dead = YES (text)"},
      {W(kSliotarCanBeDestroyedAfterXSecs), "Sliotar Can Be Destroyed after X secs = YES (text)"},
      {W(kDestroySliotarEarly), "Destroy sliotar early = YES (text)"},
      {W(kSetTimeRemainingTo2Seconds), "Set Time Remaining to 2 seconds = YES (text)"},
      {W(kSwungTooLate), "SwungTooLate = YES (text)"},
      {W(kKillWind), "KillWind = YES (text)"},
      {W(kRaycastHasFoundPoint), "Raycast has found point = YES (text)"},
      {W(kRaycastX), "Raycast x = 0.5 (float)"},
      {W(kRaycastY), "Raycast y = 0.5 (float)"},
      {W(kDistance), "Distance = 7 (int)"},
      {W(kCurrentSliotarX), "currentSliotarX = 0.5 (float)"},
      {W(kCurrentSliotarZ), "currentSliotarZ = 0.5 (float)"},
      {W(kSliotarSpeed), "SliotarSpeed = 0.5 (float)"},
      {W(kCycleAnglePercent), "cycle angle percent = 0.5 (float)"},
      {W(kWindDirection), "windDirection = 0.5 (float)"},
      {W(kPenaltyInProgress), "penalty in progress = YES (text)"},
      {W(kPenaltyBallPlaced), "penalty ball placed = YES (text)"},
      {W(kHurleySaveSoundHasBeenPlayed), "Hurley Save Sound Has Been Played = YES (text)"},
      {W(kGoalkeeperHasBeenReset), "Goalkeeper has been reset = YES (text)"},
      {W(kOrbeckBallsPlaced), "OrbeckBallsPlaced = 7 (int)"},

      {W(kResetGoalkeeper), "ResetGoalkeeper = YES (text)"},
      {W(kResetUmpireLeft), "ResetUmpireLeft = YES (text)"},
      {W(kResetUmpireRight), "ResetUmpireRight = YES (text)"},
      {W(kUmpireAction), "UmpireAction = x (text)"},
      {W(kUmpireActionLeft), "UmpireActionLeft = x (text)"},
      {W(kUmpireActionRight), "UmpireActionRight = x (text)"},
      {W(kFlagAction), "FlagAction = x (text)"},
      {W(kAnimateGoalFlag), "AnimateGoalFlag = YES (text)"},
      {W(kAnimatePointFlag), "AnimatePointFlag = YES (text)"},

      {W(kTrainingPointObjectiveStatus, Objective::Waiting),
       "Training point objective status = WAITING (text)"},
      {W(kTrainingGoalObjectiveStatus, Objective::Yes), "Training goal objective status = YES (text)"},
      {W(kTrainingGoalkeeperObjectiveStatus, Objective::No),
       "Training goalkeeper objective status = NO (text)"},
      {W(kTrainingAllowsMiss), "TrainingAllowsMiss = YES (text)"},
      {W(kFreezeSliotarForTraining), "Freeze sliotar for training = YES (text)"},
      {W(TrainingStepFlag(1, TrainingStep::TapCompleted)), "First tap has been completed = YES (text)"},
      {W(TrainingStepFlag(9, TrainingStep::SliotarPlaced)), "Nineth training sliotar placed = YES (text)"},
      {W(TrainingStepFlag(10, TrainingStep::ShotTaken)), "Tenth training shot taken = YES (text)"},

      {W(kCannotConnectToLeaderboard), "CannotConnectToLeaderboard = YES (text)"},
      {W(LeaderboardPos(1)), "LeaderboardPos1 = 7 (int)"},
      {W(LeaderboardPos(50)), "LeaderboardPos50 = 7 (int)"},
      {W(LeaderboardPos(1000)), "LeaderboardPos1000 = 7 (int)"},
      {W(kVersion), "Version = 7 (int)"},
      {W(kPendingScorePost), "pending score post = x (text)"},
      {W(kCurrentGameTag), "current_game_tag = x (text)"},
      {W(kMultiplayer1Or2), "multiplayer_1_or_2 = x (text)"},

      {W(kShowAdBanner), "ShowAdBanner = YES (text)"},
      {W(kHideAdBanner), "HideAdBanner = YES (text)"},
      {W(kCountToNextAd), "count to next ad = 7 (int)"},
      {W(kGameIsMuted), "game is muted = YES (text)"},

      {W(kUserName1), "UserName1 = x (text)"},
      {W(kCountyInt), "CountyInt = 7 (int)"},
      {W(kAchievement1Status), "achievement1 status = 7 (int)"},
      {W(kCurrentValueAchievement1), "current_value_achievement_1 = 7 (int)"},
      {W(kLeftHanded), "left handed = YES (text)"},
      {W(kSoundVolume), "sound volume = 0.5 (float)"},
      {W(RecordCount(RecordFamily::GamesPlayed, RecordMode::MainGame, true)), "Games Played = 7 (int)"},
      {W(RecordTime(RecordMode::TimedGame, false)), "Total Time Timed Game Football = 0.5 (float)"},
      {W(RecordCount(RecordFamily::HighScoreGoals, RecordMode::MainGame, true)),
       "High Score Goals Main Game = 7 (int)"},
      {W(RecordCount(RecordFamily::ShotsTaken, RecordMode::LongRange, false)),
       "Shots Taken Long Range = 7 (int)"},
  };
}

// Gives each test its own empty store, since googletest builds a new fixture object per test, and
// routes the typed signals to it. Tests can then write through a signal and read through store_,
// or the other way round.
class StoredKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { ft::Prefs::Bind(&store_); }
  // Unbinds before store_ is destroyed with the fixture; otherwise ft::Prefs would be left bound
  // to a dead object.
  void TearDown() override { ft::Prefs::Bind(nullptr); }
  ft::PrefStore store_;
};

// Each typed signal writes exactly its literal key, in its kind and truth spelling, and is kept on
// disk exactly when it is a record, a statistic or part of the profile.
TEST_F(StoredKeysTest, EverySignalWritesItsLiteralKeyKindAndSpelling) {
  for (const Row& row : Rows()) {
    const std::string stored = row.stored;
    // "Lives Remaining = 7 (int)" yields the key "Lives Remaining"; spaces inside a key are kept.
    const std::string key = stored.substr(0, stored.find(" = "));
    // Empties the store so that whatever it holds after the write came from this row alone.
    // Without this the key list below would grow with every row, and the repeated
    // ExtraLifeRequested rows would start from the previous row's value.
    for (const std::string& k : store_.Keys()) store_.DeleteKey(k);
    row.write();
    // One comparison covers three things: the key's text, the value's spelling and the kind. A
    // flag writing "yes" for "YES", or a number stored as text, fails here.
    EXPECT_EQ(store_.Describe(key), stored);
    // Comparing the whole list also catches a signal that writes a second key beside its own.
    EXPECT_EQ(store_.Keys(), std::vector<std::string>{key}) << stored;
    // The expected side is the literal set above: a key missing from it must be PerGame. A new
    // persistent key therefore needs both a row and an entry in kPersistent, while an entry
    // without a row is never checked.
    EXPECT_EQ(KeepingOf(key), kPersistent.count(key) ? Keeping::Persistent : Keeping::PerGame) << key;
  }
}

// The reading side of each kind: flags read true only for their own true text, case included; the
// explicit false differs from "not true" for an absent key; Take and choices read exact texts too.
TEST_F(StoredKeysTest, ReadersCompareExactTexts) {
  // One stored text and what each reader should make of it. `upper`, `lower` and `trueFalse` are
  // Get() of the three flag spellings; `upperFalse` is IsExplicitlyFalse() of the YES/NO flag;
  // `offer` is the choice read from the same text. `upper` doubles as the expected result of Take,
  // which accepts the same "YES".
  struct Case {
    const char* text;
    bool upper, lower, trueFalse, upperFalse;
    OfferAnswer offer;
  };
  // "Yes" matches no spelling, so the flags read false and the choice is Other. The empty text is
  // told apart from unknown text: it gives None, not Other. "NO" is the one text here that is
  // explicitly false.
  const Case cases[] = {
      {"YES", true, false, false, false, OfferAnswer::Yes},
      {"NO", false, false, false, true, OfferAnswer::No},
      {"yes", false, true, false, false, OfferAnswer::Other},
      {"True", false, false, true, false, OfferAnswer::Other},
      {"Yes", false, false, false, false, OfferAnswer::Other},
      {"", false, false, false, false, OfferAnswer::None},
      {"WAITING", false, false, false, false, OfferAnswer::Waiting},
      {"Already Used", false, false, false, false, OfferAnswer::AlreadyUsed},
  };
  // The flags and the restart request share this one key, so their answers differ only by the
  // reader's type, not by what is stored.
  const char* key = "k";
  for (const Case& c : cases) {
    store_.SetString(key, c.text);
    EXPECT_EQ(YesNoFlag(key).Get(), c.upper) << c.text;
    EXPECT_EQ(YesNoFlag(key).IsExplicitlyFalse(), c.upperFalse) << c.text;
    EXPECT_EQ(LowerYesNoFlag(key).Get(), c.lower) << c.text;
    EXPECT_EQ(TrueFalseFlag(key).Get(), c.trueFalse) << c.text;
    // The choice constant carries its own key, so the text has to be stored a second time under
    // that name.
    store_.SetString("ExtraLifeRequested", c.text);
    EXPECT_EQ(kExtraLifeRequested.Get(), c.offer) << c.text;
    // Has to come after the flag reads: Take changes a stored "YES" to "NO", and reading YesNoFlag
    // afterwards would give the wrong answer for that case.
    const bool pending = RestartRequest(key).Take();
    EXPECT_EQ(pending, c.upper) << c.text;
    // Only a pending request is consumed: "YES" becomes "NO", while "yes" or "WAITING" stays as it
    // was.
    EXPECT_EQ(store_.GetString(key), c.upper ? "NO" : c.text) << c.text;
  }
  // The last case left "Already Used" under the key; the checks below need it absent.
  store_.DeleteKey(key);
  // An absent key is neither true nor explicitly false, so code that needs to know a "NO" was
  // written can't use a false Get() for it.
  EXPECT_FALSE(YesNoFlag(key).IsExplicitlyFalse());
  EXPECT_FALSE(RestartRequest(key).Take());
  EXPECT_FALSE(store_.HasKey(key));  // taking an absent request writes nothing
}

}  // namespace
}  // namespace game::signals
