#pragma once
// Every preference key the game uses, its flag values, the mode ids and the sport code, in one place.
// Other code never spells a key literally: it names a constant here or builds the key with one of the
// functions at the end (record keys, restart keys, training steps, leaderboard ranks).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Flag values. The three pairs are not interchangeable; flags compare exactly, case included.
namespace flags {
inline constexpr std::string_view kYes = "YES";
inline constexpr std::string_view kNo = "NO";
inline constexpr std::string_view kYesLower = "yes";  // "longRangeMode", "policy accepted"
inline constexpr std::string_view kNoLower = "no";
inline constexpr std::string_view kTrue = "True";  // "allowtoPostScore", "postToLeaderboardOnlyOnce"
inline constexpr std::string_view kFalse = "False";
inline constexpr std::string_view kEmpty = "";  // some flags are cleared to the empty text
}  // namespace flags

// Game mode identifiers ("selectedGameMode") and the sport code ("HurlingOrFootball").
namespace modes {
inline constexpr std::string_view kMainGame = "main_game";
inline constexpr std::string_view kTimedGame = "timed_game";
inline constexpr std::string_view kSuddenDeath = "sudden_death";
inline constexpr std::string_view kTraining = "training";
inline constexpr std::string_view kHurling = "H";   // any other value is football
inline constexpr std::string_view kFootball = "F";  // what the splash screen writes
}  // namespace modes

namespace keys {

// Restart signals ("YES"/"NO"): "Restart " + the consumer's component name.
inline constexpr std::string_view kRestartGameManager = "Restart script_game_manager";
inline constexpr std::string_view kRestartUniversalPlane = "Restart script_universal_plane";
inline constexpr std::string_view kRestartPlanePitch = "Restart script_plane_pitch";
inline constexpr std::string_view kRestartDisplayCurrentGameScore = "Restart scriptdisplaycurrentgamescore";
inline constexpr std::string_view kRestartDisplaySliotar1 = "Restart scriptdisplaysliotar1";
inline constexpr std::string_view kRestartBestScore = "Restart Best Score";
inline constexpr std::string_view kRestartPlayer = "Restart script_Player";
inline constexpr std::string_view kRestartTimeLimit = "Restart script time limit";
inline constexpr std::string_view kRestartBonus = "Restart script_bonus";
inline constexpr std::string_view kRestartNextTrainingMessage = "Restart scriptNextTrainingMessage";
inline constexpr std::string_view kRestartHurleyAnimation = "Restart script_hurley_animation";
inline constexpr std::string_view kRestartDisplayTimed = "Restart scriptdisplayTimed";
inline constexpr std::string_view kRestartCircularProgress = "Restart CircularProgress";
inline constexpr std::string_view kRestartShowAllButtons = "Restart scriptShowAllButtons";
inline constexpr std::string_view kRestartGetOnlineScores = "Restart GetOnlineScores";
inline constexpr std::string_view kRestartSliotarRaycast = "Restart script_sliotar_raycast";

// The keys the general in-place restart writes "YES" to (the training message has its own restart).
inline constexpr std::array<std::string_view, 15> kGeneralRestartKeys = {
    kRestartGameManager,     kRestartUniversalPlane,  kRestartPlanePitch,     kRestartDisplayCurrentGameScore,
    kRestartDisplaySliotar1, kRestartBestScore,       kRestartPlayer,         kRestartTimeLimit,
    kRestartBonus,           kRestartHurleyAnimation, kRestartDisplayTimed,   kRestartCircularProgress,
    kRestartShowAllButtons,  kRestartGetOnlineScores, kRestartSliotarRaycast,
};

// Mode, sport and scene flow.
inline constexpr std::string_view kHurlingOrFootball = "HurlingOrFootball";
inline constexpr std::string_view kSelectedGameMode = "selectedGameMode";
inline constexpr std::string_view kLongRangeMode = "longRangeMode";  // "yes"/"no"/empty
inline constexpr std::string_view kThisIsMultiplayer = "this_is_multiplayer";
inline constexpr std::string_view kCurrentGameMode = "currentGameMode";
inline constexpr std::string_view kPolicyAccepted = "policy accepted";  // "yes"
inline constexpr std::string_view kDisableSliotaForTraining = "disableSliotaForTraining";

// Game in progress: lives, score and end of game.
inline constexpr std::string_view kGameIsPaused = "game is paused";
inline constexpr std::string_view kSkippableAdIsBeingLoaded = "skippableAdIsBeingLoaded";
inline constexpr std::string_view kLivesRemaining = "Lives Remaining";  // int
inline constexpr std::string_view kLifeCanBeAdded = "life can be added";
inline constexpr std::string_view kExtraLifeRequested = "ExtraLifeRequested";
inline constexpr std::string_view kDisplayedScoreCanBeUpdated = "displayed score can be updated";
inline constexpr std::string_view kRunningScoreGoal = "running score goal";                  // int
inline constexpr std::string_view kRunningScorePoints = "running score points";              // int
inline constexpr std::string_view kCurrentScore = "Current Score";                           // int
inline constexpr std::string_view kAllowToPostScore = "allowtoPostScore";                    // "True"/"False"
inline constexpr std::string_view kPostToLeaderboardOnlyOnce = "postToLeaderboardOnlyOnce";  // "True"
inline constexpr std::string_view kCheckLeaderboardEnable = "Check Leaderboard Enable";
inline constexpr std::string_view kShowGameSceneScores = "showGameSceneScores";
inline constexpr std::string_view kConnectionFound = "Connection found";

// Bonuses and the timed game.
inline constexpr std::string_view kPotentialBonus = "potential bonus";
inline constexpr std::string_view kBonusAchieved = "bonus achieved";  // empty or a bonus text
inline constexpr std::string_view kAllowTimedGameOver = "Allow Timed Game Over";
inline constexpr std::string_view kExtraTimeBonusCanBeDisplayed = "extra time bonus can be displayed";
inline constexpr std::string_view kFifteenSecondsButtonHasBeenPressed = "15 seconds button has been pressed";
inline constexpr std::string_view kSecondsHaveBeenAdded = "seconds have been added";  // "YES"/empty
inline constexpr std::string_view kExtraTimeRequested = "extra time requested";
inline constexpr std::string_view kTimedGameAdAlreadyViewed = "Timed Game ad already viewed";

// Ball, shot and wind.
inline constexpr std::string_view kSliotarIsInPlay = "Sliotar is in play";
inline constexpr std::string_view kSliotarIsDead = "Sliotar Is Dead";
inline constexpr std::string_view kSliotarCanBeDestroyedAfterXSecs = "Sliotar Can Be Destroyed after X secs";
inline constexpr std::string_view kDestroySliotarEarly = "Destroy sliotar early";
inline constexpr std::string_view kSetTimeRemainingTo2Seconds = "Set Time Remaining to 2 seconds";
inline constexpr std::string_view kSwungTooLate = "SwungTooLate";
inline constexpr std::string_view kKillWind = "KillWind";  // "YES"/empty
inline constexpr std::string_view kRaycastHasFoundPoint = "Raycast has found point";
inline constexpr std::string_view kRaycastX = "Raycast x";                     // float
inline constexpr std::string_view kRaycastY = "Raycast y";                     // float
inline constexpr std::string_view kDistance = "Distance";                      // int, whole metres
inline constexpr std::string_view kCurrentSliotarX = "currentSliotarX";        // float
inline constexpr std::string_view kCurrentSliotarZ = "currentSliotarZ";        // float
inline constexpr std::string_view kSliotarSpeed = "SliotarSpeed";              // float
inline constexpr std::string_view kCycleAnglePercent = "cycle angle percent";  // float
inline constexpr std::string_view kWindDirection = "windDirection";            // float
inline constexpr std::string_view kPenaltyInProgress = "penalty in progress";
inline constexpr std::string_view kPenaltyBallPlaced = "penalty ball placed";
inline constexpr std::string_view kHurleySaveSoundHasBeenPlayed = "Hurley Save Sound Has Been Played";
inline constexpr std::string_view kGoalkeeperHasBeenReset = "Goalkeeper has been reset";
inline constexpr std::string_view kOrbeckBallsPlaced = "OrbeckBallsPlaced";  // int

// Officials.
inline constexpr std::string_view kResetGoalkeeper = "ResetGoalkeeper";
inline constexpr std::string_view kResetUmpireLeft = "ResetUmpireLeft";
inline constexpr std::string_view kResetUmpireRight = "ResetUmpireRight";
inline constexpr std::string_view kUmpireAction = "UmpireAction";
inline constexpr std::string_view kUmpireActionLeft = "UmpireActionLeft";
inline constexpr std::string_view kUmpireActionRight = "UmpireActionRight";
inline constexpr std::string_view kFlagAction = "FlagAction";
inline constexpr std::string_view kAnimateGoalFlag = "AnimateGoalFlag";
inline constexpr std::string_view kAnimatePointFlag = "AnimatePointFlag";

// Training (the thirty step keys are built by TrainingStepKey below).
inline constexpr std::string_view kTrainingPointObjectiveStatus = "Training point objective status";
inline constexpr std::string_view kTrainingGoalObjectiveStatus = "Training goal objective status";
inline constexpr std::string_view kTrainingGoalkeeperObjectiveStatus = "Training goalkeeper objective status";
inline constexpr std::string_view kTrainingAllowsMiss = "TrainingAllowsMiss";
inline constexpr std::string_view kFreezeSliotarForTraining = "Freeze sliotar for training";

// Leaderboard and head-to-head (rank keys are built by LeaderboardPosKey below).
inline constexpr std::string_view kCannotConnectToLeaderboard = "CannotConnectToLeaderboard";
inline constexpr std::string_view kVersion = "Version";  // int
// A score post that failed for want of a connection: its path and query, sent again later (empty: none).
inline constexpr std::string_view kPendingScorePost = "pending score post";
inline constexpr std::string_view kCurrentGameTag = "current_game_tag";
inline constexpr std::string_view kMultiplayer1Or2 = "multiplayer_1_or_2";

// Adverts and sound.
inline constexpr std::string_view kShowAdBanner = "ShowAdBanner";
inline constexpr std::string_view kHideAdBanner = "HideAdBanner";
inline constexpr std::string_view kCountToNextAd = "count to next ad";  // int
inline constexpr std::string_view kGameIsMuted = "game is muted";

// Profile and application.
inline constexpr std::string_view kUserName1 = "UserName1";
inline constexpr std::string_view kCountyInt = "CountyInt";                                   // int, 0..31
inline constexpr std::string_view kAchievement1Status = "achievement1 status";                // int
inline constexpr std::string_view kCurrentValueAchievement1 = "current_value_achievement_1";  // int

// Player settings of the main menu's settings panel.
inline constexpr std::string_view kLeftHanded =
    "left handed";  // "YES"/"NO": meter and dead strip on the right
inline constexpr std::string_view kSoundVolume = "sound volume";  // float 0..1; absent: full volume

}  // namespace keys

// Values of particular keys.
namespace values {
// "ExtraLifeRequested"
inline constexpr std::string_view kExtraLifeWaiting = "WAITING";
inline constexpr std::string_view kExtraLifeAlreadyUsed = "Already Used";
// "UserName1" default
inline constexpr std::string_view kDefaultUserName = "Player1";
// "Version"
inline constexpr int kLeaderboardDataVersion = 94;
// "currentGameMode" (leaderboard mode ids)
inline constexpr std::string_view kBoardMainGame = "MainGame";
inline constexpr std::string_view kBoardTimedGame = "TimedGame";
inline constexpr std::string_view kBoardSuddenDeath = "SuddenDeath";
inline constexpr std::string_view kBoardLongRange = "LongRange";
inline constexpr std::string_view kBoardCountyTotal = "CountyTotal";
// "multiplayer_1_or_2"
inline constexpr std::string_view kSlot1 = "1";
inline constexpr std::string_view kSlot2 = "2";
// Bonus texts ("potential bonus", "bonus achieved")
inline constexpr std::string_view kBonusNoWind = "NO WIND!";
inline constexpr std::string_view kBonusPenalty = "PENALTY!";
inline constexpr std::string_view kBonusDoublePoints = "DOUBLE POINTS!";
inline constexpr std::string_view kBonusExtraLife = "EXTRA LIFE!";
inline constexpr std::string_view kBonusExtraTime = "EXTRA TIME!";
inline constexpr std::string_view kBonusNoGoalkeeper = "NO GOALKEEPER!";
// "UmpireAction", "UmpireActionLeft"/"UmpireActionRight", "FlagAction"
inline constexpr std::string_view kUmpireGoal = "GOAL";
inline constexpr std::string_view kUmpirePoint = "POINT";
inline constexpr std::string_view kUmpireWideLeft = "WIDE_LEFT";
inline constexpr std::string_view kUmpireWideRight = "WIDE_RIGHT";
inline constexpr std::string_view kUmpireNod = "NOD";
inline constexpr std::string_view kFlagPoint = "POINT";
// Training objective status
inline constexpr std::string_view kObjectiveWaiting = "WAITING";
// AddScore arguments
inline constexpr std::string_view kScoreGoal = "GOAL";
inline constexpr std::string_view kScorePoint = "POINT";
inline constexpr std::string_view kScorePointx2 = "POINTx2";
}  // namespace values

// True when the sport code selects hurling ("H"); every other value, empty included, is football.
inline bool IsHurling(std::string_view sportCode) {
  return sportCode == modes::kHurling;
}
// True only for "yes" exactly.
inline bool IsLongRange(std::string_view longRangeMode) {
  return longRangeMode == flags::kYesLower;
}

// Restart key of a component: "Restart " + its name.
std::string RestartKey(std::string_view componentName);

// Training step keys: ordinal ("First" .. "Tenth") + step suffix. `step` is 1..10.
enum class TrainingStep { TapCompleted, ShotTaken, SliotarPlaced };
std::string TrainingStepKey(int step, TrainingStep kind);
inline constexpr int kTrainingStepCount = 10;

// Leaderboard rank keys: "LeaderboardPos" + rank, for the ranks listed.
inline constexpr std::array<int, 17> kLeaderboardRanks = {1,  5,  10,  20,  30,  40,  50,  60,  70,
                                                          80, 90, 100, 200, 300, 400, 500, 1000};
std::string LeaderboardPosKey(int rank);

// Records and statistics: family + mode part + sport suffix.
enum class RecordFamily {
  GamesPlayed,      // int
  PointsTotal,      // int
  WidesTotal,       // int
  TotalTime,        // float, seconds
  HighScore,        // int, combined score
  HighScoreGoals,   // int
  HighScorePoints,  // int
  ShotsTaken,       // int, one key per mode shared by both sports
};
inline constexpr std::array<RecordFamily, 8> kAllRecordFamilies = {
    RecordFamily::GamesPlayed,     RecordFamily::PointsTotal, RecordFamily::WidesTotal,
    RecordFamily::TotalTime,       RecordFamily::HighScore,   RecordFamily::HighScoreGoals,
    RecordFamily::HighScorePoints, RecordFamily::ShotsTaken,
};

// The four modes that keep records.
enum class RecordMode { MainGame, LongRange, SuddenDeath, TimedGame };
inline constexpr std::array<RecordMode, 4> kAllRecordModes = {RecordMode::MainGame, RecordMode::LongRange,
                                                              RecordMode::SuddenDeath, RecordMode::TimedGame};

// The record mode of a game mode id: "main_game" is long range when `longRange`; "sudden_death" and
// "timed_game" are themselves; anything else (training, nothing set up) keeps no record.
std::optional<RecordMode> RecordModeFor(std::string_view gameMode, bool longRange);

// The record key of a family in a mode and sport. The shots family ignores `hurling`.
std::string RecordKey(RecordFamily family, RecordMode mode, bool hurling);
// As above from the raw mode id; the empty text when the mode keeps no record.
std::string RecordKey(RecordFamily family, std::string_view gameMode, bool longRange, bool hurling);

}  // namespace game
