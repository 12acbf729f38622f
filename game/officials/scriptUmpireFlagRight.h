#pragma once
// The point flag: picked up by the right umpire on a point.
#include "game/core/GameSignals.h"
#include "game/officials/UmpireFlagBase.h"

namespace game {

class scriptUmpireFlagRight : public UmpireFlagBase {
 public:
  static inline const UmpireFlagSide kSide{
      &signals::kAnimatePointFlag, {0.08012866f, 0.2444159f, 0.1441758f}, {-292.633f, 235.411f, 217.51f}};

  scriptUmpireFlagRight() : UmpireFlagBase(kSide) {}
};

}  // namespace game
