#pragma once
// The right umpire: signals a point (and asks for the point flag) and a wide on the right, nods on a goal.
#include "game/core/GameSignals.h"
#include "game/officials/UmpireBase.h"

namespace game {

class Umpire_Right : public UmpireBase {
 public:
  static inline const UmpireSide kSide{
      &signals::kResetUmpireRight,
      {{{&signals::kUmpireAction, values::kUmpireWideRight, nullptr, UmpireSignal::WideRight},
        {&signals::kUmpireAction, values::kUmpirePoint, &signals::kAnimatePointFlag, UmpireSignal::Point},
        {&signals::kUmpireActionRight, values::kUmpireNod, nullptr, UmpireSignal::NodRight}}}};

  Umpire_Right() : UmpireBase(kSide) {}
};

}  // namespace game
