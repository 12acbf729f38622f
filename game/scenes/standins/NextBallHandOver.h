#pragma once
// The hand-over to the next ball shared by the stand-ins of the scoring and pitch planes: the ball
// is finished ("Sliotar is in play" = "NO") and the shot-taker places the next one 1.1 s later while
// lives remain. The real planes add their verdicts, records and lives around the same steps.
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game::standins {

inline constexpr float kNextBallDelay = 1.1f;

// Marks the current ball finished and, after kNextBallDelay, asks the placement component on
// `player` for the next ball. The routine belongs to the caller's component.
ft::Routine HandOverToNextBall(ft::Ref<ft::GameObject> player);

}  // namespace game::standins
