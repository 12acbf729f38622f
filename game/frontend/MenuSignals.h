#pragma once
// The menu scenes reach the store through the game's typed signals (GameSignals.h).
#include "game/core/GameSignals.h"

namespace game::menu {

using namespace game::signals;

inline constexpr const TextKey& kSport = signals::kHurlingOrFootball;

// True when the stored sport is hurling.
inline bool SportIsHurling() {
  return IsHurling(kSport.Get());
}

}  // namespace game::menu
