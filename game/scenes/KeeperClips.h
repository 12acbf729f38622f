#pragma once
// The goalkeepers' animator (scene data): a standing state and one save per zone. Each save turns
// and moves the keeper's dive pivot, under which its figure hangs with its collision boxes, and
// turns the figure's arms and legs, which carry their own boxes: the boxes go where the figure
// dives. A save is taken from standing when its zone's boolean is set with "AnimParam2" 1; a second
// zone set during a save (a ball back in the reach volume) leaves the dive as it is, since a dive
// started again would jump the figure and its boxes back through the ready stance. "AnimParam2" 0
// returns the keeper to standing.
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "game/assets/Figure.h"
#include "game/officials/scriptGoalkeeper.h"

namespace game {

inline constexpr std::string_view kKeeperDivePivot = "keeper_dive";
// Seconds from the save's choice to the keeper's full stretch.
inline constexpr float kKeeperDiveTime = 0.12f;

// Where a save puts the middle of the keeper's figure, seen from the pitch: across the goal from its
// centre (to the right positive) and up from the ground, how far it leans over (degrees, towards the
// side it dives to), the joint angles of the figure's left and right sides, and how far the hurley
// turns in its hand (degrees, towards the pitch negative).
struct SavePose {
  float across;
  float up;
  float lean;
  assets::SideAngles left;
  assets::SideAngles right;
  float hurleyTurn;
};
SavePose SavePoseFor(scriptGoalkeeper::Column column, scriptGoalkeeper::Row row);

std::shared_ptr<ft::AnimatorController> GoalkeeperController();

}  // namespace game
