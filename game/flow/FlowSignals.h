#pragma once
// The match clock and the pause, restart and quit flow reach the store through the game's typed
// signals (GameSignals.h); this adds the in-place restart's list of requests.
#include "game/core/GameSignals.h"

namespace game::flowsignals {

using namespace game::signals;

// The in-place restart: the keys every game-scene component with per-game state watches, in the
// order they are raised ("bonus achieved" is cleared first). Not constexpr: a request's key remembers
// where the store found it (a mutable member), which Emscripten's clang will not copy at compile time.
inline const RestartRequest kRestartBroadcast[] = {
    signals::kRestartTimeLimit,
    signals::kRestartBonus,
    signals::kRestartGameManager,
    signals::kRestartHurleyAnimation,
    signals::kRestartPlanePitch,
    signals::kRestartPlayer,
    signals::kRestartUniversalPlane,
    signals::kRestartShowAllButtons,
    signals::kRestartDisplayCurrentGameScore,
    signals::kRestartDisplaySliotar1,
    signals::kRestartDisplayTimed,
    signals::kRestartCircularProgress,
    signals::kRestartBestScore,
};

}  // namespace game::flowsignals
