#pragma once
// The left umpire: signals a goal (and asks for the goal flag) and a wide on the left, nods on a point.
#include "game/core/GameSignals.h"
#include "game/officials/UmpireBase.h"

namespace game {

class Umpire_Left : public UmpireBase {
 public:
  static inline const UmpireSide kSide{
      &signals::kResetUmpireLeft,
      {{{&signals::kUmpireAction, values::kUmpireWideLeft, nullptr, UmpireSignal::WideLeft},
        {&signals::kUmpireAction, values::kUmpireGoal, &signals::kAnimateGoalFlag, UmpireSignal::Goal},
        {&signals::kUmpireActionLeft, values::kUmpireNod, nullptr, UmpireSignal::NodLeft}}}};

  Umpire_Left() : UmpireBase(kSide) {}
};

}  // namespace game
