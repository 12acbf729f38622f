#pragma once
// The typed store keys of the match clock and the pause, restart and quit flow: each key with its
// kind, so that readers and writers name one constant and no flag text is compared by hand.
#include "game/core/PrefKeys.h"
#include "game/core/Signals.h"

namespace game::flowsignals {

using signals::FloatKey;
using signals::IntKey;
using signals::RestartRequest;
using signals::TextKey;
using signals::YesNoFlag;

inline constexpr YesNoFlag kGameIsPaused{keys::kGameIsPaused};
inline constexpr YesNoFlag kGameIsMuted{keys::kGameIsMuted};
inline constexpr YesNoFlag kThisIsMultiplayer{keys::kThisIsMultiplayer};
inline constexpr YesNoFlag kShowAdBanner{keys::kShowAdBanner};
inline constexpr YesNoFlag kCheckLeaderboardEnable{keys::kCheckLeaderboardEnable};
inline constexpr YesNoFlag kConnectionFound{keys::kConnectionFound};
inline constexpr YesNoFlag kExtraTimeBonusCanBeDisplayed{keys::kExtraTimeBonusCanBeDisplayed};
inline constexpr YesNoFlag kFifteenSecondsButtonHasBeenPressed{keys::kFifteenSecondsButtonHasBeenPressed};
inline constexpr YesNoFlag kSecondsHaveBeenAdded{keys::kSecondsHaveBeenAdded};  // cleared to ""
inline constexpr YesNoFlag kAllowTimedGameOver{keys::kAllowTimedGameOver};
inline constexpr YesNoFlag kExtraTimeRequested{keys::kExtraTimeRequested};
inline constexpr YesNoFlag kTimedGameAdAlreadyViewed{keys::kTimedGameAdAlreadyViewed};
inline constexpr YesNoFlag kPenaltyInProgress{keys::kPenaltyInProgress};
inline constexpr YesNoFlag kPenaltyBallPlaced{keys::kPenaltyBallPlaced};

inline constexpr TextKey kSelectedGameMode{keys::kSelectedGameMode};
inline constexpr TextKey kLongRangeMode{keys::kLongRangeMode};
inline constexpr TextKey kHurlingOrFootball{keys::kHurlingOrFootball};
inline constexpr TextKey kBonusAchieved{keys::kBonusAchieved};
inline constexpr TextKey kExtraLifeRequested{keys::kExtraLifeRequested};  // "WAITING", "YES", "NO"
inline constexpr TextKey kMultiplayer1Or2{keys::kMultiplayer1Or2};
inline constexpr TextKey kCurrentGameTag{keys::kCurrentGameTag};

inline constexpr IntKey kRunningScoreGoal{keys::kRunningScoreGoal};
inline constexpr IntKey kRunningScorePoints{keys::kRunningScorePoints};
inline constexpr IntKey kCurrentScore{keys::kCurrentScore};

inline constexpr RestartRequest kRestartDisplayTimed{keys::kRestartDisplayTimed};
inline constexpr RestartRequest kRestartCircularProgress{keys::kRestartCircularProgress};
inline constexpr RestartRequest kRestartShowAllButtons{keys::kRestartShowAllButtons};
inline constexpr RestartRequest kRestartHurleyAnimation{keys::kRestartHurleyAnimation};
inline constexpr RestartRequest kRestartNextTrainingMessage{keys::kRestartNextTrainingMessage};
inline constexpr RestartRequest kRestartBestScore{keys::kRestartBestScore};

// The in-place restart: the keys every game-scene component with per-game state watches, in the
// order they are raised ("bonus achieved" is cleared first).
inline constexpr RestartRequest kRestartBroadcast[] = {
    RestartRequest{keys::kRestartTimeLimit},
    RestartRequest{keys::kRestartBonus},
    RestartRequest{keys::kRestartGameManager},
    RestartRequest{keys::kRestartHurleyAnimation},
    RestartRequest{keys::kRestartPlanePitch},
    RestartRequest{keys::kRestartPlayer},
    RestartRequest{keys::kRestartUniversalPlane},
    RestartRequest{keys::kRestartShowAllButtons},
    RestartRequest{keys::kRestartDisplayCurrentGameScore},
    RestartRequest{keys::kRestartDisplaySliotar1},
    RestartRequest{keys::kRestartDisplayTimed},
    RestartRequest{keys::kRestartCircularProgress},
    RestartRequest{keys::kRestartBestScore},
};

}  // namespace game::flowsignals
