#pragma once
// The goal flag: picked up by the left umpire on a goal.
#include "game/core/GameSignals.h"
#include "game/officials/UmpireFlagBase.h"

namespace game {

class scriptUmpireFlagLeft : public UmpireFlagBase {
 public:
  static inline const UmpireFlagSide kSide{
      &signals::kAnimateGoalFlag, {-0.09523805f, 0.2387248f, 0.1513604f}, {-291.764f, 122.921f, 140.916f}};

  scriptUmpireFlagLeft() : UmpireFlagBase(kSide) {}
};

}  // namespace game
