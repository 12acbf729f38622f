#pragma once
// The umpires' animator and the point flag's (scene data). An umpire's state follows "AnimPar":
// standing, a wide (both arms waved across), a point (the flag arm raised high), a goal (the flag
// arm held out in front, waving) and a nod. The point flag waves while its "AnimPar" is 1.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace game {

std::shared_ptr<ft::AnimatorController> UmpireController();
std::shared_ptr<ft::AnimatorController> PointFlagController();

}  // namespace game
