#pragma once
// The typed signal of every preference key in the key catalogue (PrefKeys.h): components read and write
// the store only through these constants, so that an editor finds every reader and writer of a key.
//
// Rules:
// - Each key has one kind: a flag in one truth spelling ("YES"/"NO", "yes"/"no", "True"/"False"), a
//   restart request, a choice among fixed texts, or an int, float or text key. A reader that tests for
//   one value treats every other value, the empty text included, as not that value: a flag's Get() is
//   "reads true", IsExplicitlyFalse() is "reads exactly the false text"; the two differ for absent keys.
// - Restart requests are raised by the general restart and taken by their one consumer (Take() reads
//   "YES" and writes "NO" in one call). Flags that follow the same pattern (a writer raises, the
//   consumer takes) use the flag's Take().
// - Keeping: the records and statistics (the record-key families and "OrbeckBallsPlaced") and the
//   profile ("UserName1", "CountyInt", "policy accepted", "game is muted", "count to next ad", the
//   achievement keys, the settings "left handed" and "sound volume") are persistent: they must reach the
//   disk, at most a second late (the store's write-behind). Every other key is a per-game or per-session
//   signal: its owner resets it when a game or scene starts, so it need not reach the disk every second.
//   KeepingOf() answers for any key.
#include <string_view>

#include "game/core/PrefKeys.h"
#include "game/core/Signals.h"

namespace game::signals {

// Restart requests, one per consumer ("Restart " + its component name).
inline constexpr RestartRequest kRestartGameManager{keys::kRestartGameManager};
inline constexpr RestartRequest kRestartUniversalPlane{keys::kRestartUniversalPlane};
inline constexpr RestartRequest kRestartPlanePitch{keys::kRestartPlanePitch};
inline constexpr RestartRequest kRestartDisplayCurrentGameScore{keys::kRestartDisplayCurrentGameScore};
inline constexpr RestartRequest kRestartDisplaySliotar1{keys::kRestartDisplaySliotar1};
inline constexpr RestartRequest kRestartBestScore{keys::kRestartBestScore};
inline constexpr RestartRequest kRestartPlayer{keys::kRestartPlayer};
inline constexpr RestartRequest kRestartTimeLimit{keys::kRestartTimeLimit};
inline constexpr RestartRequest kRestartBonus{keys::kRestartBonus};
inline constexpr RestartRequest kRestartNextTrainingMessage{keys::kRestartNextTrainingMessage};
inline constexpr RestartRequest kRestartHurleyAnimation{keys::kRestartHurleyAnimation};
inline constexpr RestartRequest kRestartDisplayTimed{keys::kRestartDisplayTimed};
inline constexpr RestartRequest kRestartCircularProgress{keys::kRestartCircularProgress};
inline constexpr RestartRequest kRestartShowAllButtons{keys::kRestartShowAllButtons};
inline constexpr RestartRequest kRestartGetOnlineScores{keys::kRestartGetOnlineScores};
inline constexpr RestartRequest kRestartSliotarRaycast{keys::kRestartSliotarRaycast};

// Mode, sport and scene flow. The sport code and the mode ids are texts (see modes::).
inline constexpr TextKey kHurlingOrFootball{keys::kHurlingOrFootball};
inline constexpr TextKey kSelectedGameMode{keys::kSelectedGameMode};
inline constexpr LowerYesNoFlag kLongRangeMode{keys::kLongRangeMode};  // "yes"/"no"/empty
inline constexpr YesNoFlag kThisIsMultiplayer{keys::kThisIsMultiplayer};
inline constexpr TextKey kCurrentGameMode{keys::kCurrentGameMode};  // a leaderboard mode id
inline constexpr LowerYesNoFlag kPolicyAccepted{keys::kPolicyAccepted};
inline constexpr YesNoFlag kDisableSliotaForTraining{keys::kDisableSliotaForTraining};

// Game in progress: lives, score and end of game.
inline constexpr YesNoFlag kGameIsPaused{keys::kGameIsPaused};
inline constexpr YesNoFlag kSkippableAdIsBeingLoaded{keys::kSkippableAdIsBeingLoaded};
inline constexpr IntKey kLivesRemaining{keys::kLivesRemaining};
inline constexpr YesNoFlag kLifeCanBeAdded{keys::kLifeCanBeAdded};

// The rewarded-advert offer: empty = no offer made in this game, "WAITING" = the panel is open,
// "YES"/"NO" = the player's answer, "Already Used" = the extra life of this game has been granted.
enum class OfferAnswer { None, Waiting, Yes, No, AlreadyUsed, Other };
inline constexpr ChoiceKey<OfferAnswer, 5> kExtraLifeRequested{
    keys::kExtraLifeRequested,
    {{{OfferAnswer::None, flags::kEmpty},
      {OfferAnswer::Waiting, values::kExtraLifeWaiting},
      {OfferAnswer::Yes, flags::kYes},
      {OfferAnswer::No, flags::kNo},
      {OfferAnswer::AlreadyUsed, values::kExtraLifeAlreadyUsed}}},
    OfferAnswer::Other};

inline constexpr YesNoFlag kDisplayedScoreCanBeUpdated{keys::kDisplayedScoreCanBeUpdated};
inline constexpr IntKey kRunningScoreGoal{keys::kRunningScoreGoal};
inline constexpr IntKey kRunningScorePoints{keys::kRunningScorePoints};
inline constexpr IntKey kCurrentScore{keys::kCurrentScore};
inline constexpr TrueFalseFlag kAllowToPostScore{keys::kAllowToPostScore};
inline constexpr TrueFalseFlag kPostToLeaderboardOnlyOnce{keys::kPostToLeaderboardOnlyOnce};
inline constexpr YesNoFlag kCheckLeaderboardEnable{keys::kCheckLeaderboardEnable};
inline constexpr YesNoFlag kShowGameSceneScores{keys::kShowGameSceneScores};
inline constexpr YesNoFlag kConnectionFound{keys::kConnectionFound};

// Bonuses and the timed game. The bonus keys hold a bonus text (values::kBonus...) or the empty text.
inline constexpr TextKey kPotentialBonus{keys::kPotentialBonus};
inline constexpr TextKey kBonusAchieved{keys::kBonusAchieved};
inline constexpr YesNoFlag kAllowTimedGameOver{keys::kAllowTimedGameOver};
inline constexpr YesNoFlag kExtraTimeBonusCanBeDisplayed{keys::kExtraTimeBonusCanBeDisplayed};
inline constexpr YesNoFlag kFifteenSecondsButtonHasBeenPressed{keys::kFifteenSecondsButtonHasBeenPressed};
inline constexpr YesNoFlag kSecondsHaveBeenAdded{keys::kSecondsHaveBeenAdded};  // cleared to empty
inline constexpr YesNoFlag kExtraTimeRequested{keys::kExtraTimeRequested};
inline constexpr YesNoFlag kTimedGameAdAlreadyViewed{keys::kTimedGameAdAlreadyViewed};

// Ball, shot and wind.
inline constexpr YesNoFlag kSliotarIsInPlay{keys::kSliotarIsInPlay};
inline constexpr YesNoFlag kSliotarIsDead{keys::kSliotarIsDead};
inline constexpr YesNoFlag kSliotarCanBeDestroyedAfterXSecs{keys::kSliotarCanBeDestroyedAfterXSecs};
inline constexpr YesNoFlag kDestroySliotarEarly{keys::kDestroySliotarEarly};
inline constexpr YesNoFlag kSetTimeRemainingTo2Seconds{keys::kSetTimeRemainingTo2Seconds};
inline constexpr YesNoFlag kSwungTooLate{keys::kSwungTooLate};
inline constexpr YesNoFlag kKillWind{keys::kKillWind};  // "YES" or cleared to empty
inline constexpr YesNoFlag kRaycastHasFoundPoint{keys::kRaycastHasFoundPoint};
inline constexpr FloatKey kRaycastX{keys::kRaycastX};
inline constexpr FloatKey kRaycastY{keys::kRaycastY};
inline constexpr IntKey kDistance{keys::kDistance};  // whole metres
inline constexpr FloatKey kCurrentSliotarX{keys::kCurrentSliotarX};
inline constexpr FloatKey kCurrentSliotarZ{keys::kCurrentSliotarZ};
inline constexpr FloatKey kSliotarSpeed{keys::kSliotarSpeed};
inline constexpr FloatKey kCycleAnglePercent{keys::kCycleAnglePercent};
inline constexpr FloatKey kWindDirection{keys::kWindDirection};
inline constexpr YesNoFlag kPenaltyInProgress{keys::kPenaltyInProgress};
inline constexpr YesNoFlag kPenaltyBallPlaced{keys::kPenaltyBallPlaced};
inline constexpr YesNoFlag kHurleySaveSoundHasBeenPlayed{keys::kHurleySaveSoundHasBeenPlayed};
inline constexpr YesNoFlag kGoalkeeperHasBeenReset{keys::kGoalkeeperHasBeenReset};
inline constexpr IntKey kOrbeckBallsPlaced{keys::kOrbeckBallsPlaced};

// Officials. The action keys hold a verdict text (values::kUmpire..., values::kFlagPoint) or empty.
inline constexpr YesNoFlag kResetGoalkeeper{keys::kResetGoalkeeper};
inline constexpr YesNoFlag kResetUmpireLeft{keys::kResetUmpireLeft};
inline constexpr YesNoFlag kResetUmpireRight{keys::kResetUmpireRight};
inline constexpr TextKey kUmpireAction{keys::kUmpireAction};
inline constexpr TextKey kUmpireActionLeft{keys::kUmpireActionLeft};
inline constexpr TextKey kUmpireActionRight{keys::kUmpireActionRight};
inline constexpr TextKey kFlagAction{keys::kFlagAction};
inline constexpr YesNoFlag kAnimateGoalFlag{keys::kAnimateGoalFlag};    // "YES" or cleared to empty
inline constexpr YesNoFlag kAnimatePointFlag{keys::kAnimatePointFlag};  // "YES" or cleared to empty

// Training. An objective is "NO", "WAITING" while the tutorial waits for it, or "YES" once met.
enum class Objective { No, Waiting, Yes, Other };
inline constexpr std::array<Choice<Objective>, 3> kObjectiveTexts = {
    {{Objective::No, flags::kNo},
     {Objective::Waiting, values::kObjectiveWaiting},
     {Objective::Yes, flags::kYes}}};
using ObjectiveStatus = ChoiceKey<Objective, 3>;
inline constexpr ObjectiveStatus kTrainingPointObjectiveStatus{keys::kTrainingPointObjectiveStatus,
                                                               kObjectiveTexts, Objective::Other};
inline constexpr ObjectiveStatus kTrainingGoalObjectiveStatus{keys::kTrainingGoalObjectiveStatus,
                                                              kObjectiveTexts, Objective::Other};
inline constexpr ObjectiveStatus kTrainingGoalkeeperObjectiveStatus{keys::kTrainingGoalkeeperObjectiveStatus,
                                                                    kObjectiveTexts, Objective::Other};
inline constexpr YesNoFlag kTrainingAllowsMiss{keys::kTrainingAllowsMiss};
inline constexpr YesNoFlag kFreezeSliotarForTraining{keys::kFreezeSliotarForTraining};

// Leaderboard and head-to-head.
inline constexpr YesNoFlag kCannotConnectToLeaderboard{keys::kCannotConnectToLeaderboard};
inline constexpr TextKey kPendingScorePost{keys::kPendingScorePost};  // persistent
inline constexpr IntKey kVersion{keys::kVersion};
inline constexpr TextKey kCurrentGameTag{keys::kCurrentGameTag};
inline constexpr TextKey kMultiplayer1Or2{keys::kMultiplayer1Or2};  // values::kSlot1 / kSlot2

// Adverts and sound.
inline constexpr YesNoFlag kShowAdBanner{keys::kShowAdBanner};
inline constexpr YesNoFlag kHideAdBanner{keys::kHideAdBanner};
inline constexpr IntKey kCountToNextAd{keys::kCountToNextAd};
inline constexpr YesNoFlag kGameIsMuted{keys::kGameIsMuted};

// Profile and application.
inline constexpr TextKey kUserName1{keys::kUserName1};
inline constexpr IntKey kCountyInt{keys::kCountyInt};  // 0..31
inline constexpr IntKey kAchievement1Status{keys::kAchievement1Status};
inline constexpr IntKey kCurrentValueAchievement1{keys::kCurrentValueAchievement1};
inline constexpr YesNoFlag kLeftHanded{keys::kLeftHanded};   // the settings panel's left-handed layout
inline constexpr FloatKey kSoundVolume{keys::kSoundVolume};  // 0..1; absent: full volume

// Built key families. Each returns a constant that lives as long as the program.
// Training step flag `step` (1..10) of a kind, e.g. "Third training shot taken".
const YesNoFlag& TrainingStepFlag(int step, TrainingStep kind);
// Today's leaderboard threshold at `rank` (one of kLeaderboardRanks), e.g. "LeaderboardPos10".
const IntKey& LeaderboardPos(int rank);
// A record counter (every family but TotalTime) and the total-time record of a mode and sport.
const IntKey& RecordCount(RecordFamily family, RecordMode mode, bool hurling);
const FloatKey& RecordTime(RecordMode mode, bool hurling);

// Whether a key must reach the disk (records, statistics, profile) or is a per-game signal.
enum class Keeping { Persistent, PerGame };
Keeping KeepingOf(std::string_view key);

}  // namespace game::signals
