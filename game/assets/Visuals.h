#pragma once
// The looks the scene builder gives to its objects. Each adds child objects with renderers under
// the given object (which keeps its own transform and components) and returns the new child, whose
// name is given below so that clips can address it by path.
#include "engine/scene/GameObject.h"

namespace game::assets {

// The ball template's visuals: each puts a renderer on the given object itself (no child), a ball
// of `radius` metres in that object's units centred on its origin. Call them from the ball template
// on "sliotar_visual_1" (the sliotar), "sliotar_visual_2" (its raised ridge) and "football_visual",
// with the radius of the ball's sphere collider. Meshes are shared between balls of the same radius.
void MakeSliotarVisual(ft::GameObject& visual, float radius);
void MakeSliotarSeamVisual(ft::GameObject& visual, float radius);
void MakeFootballVisual(ft::GameObject& visual, float radius);

// The strike rigs kept in front of the camera: the rig's origin is the camera's position moved
// 0.2 m left and 0.4 m down, its +z towards the goal. "hurley_model" (pivot at the grip, with
// "hurley_wood" and "hurley_band") hangs to the right and in front, its bas beside the ball;
// "boot_model" (pivot at the heel, with "boot_sole" and "boot_sock") comes in from the lower right
// behind the ball, toe towards the goal. Strike clips turn these children.
ft::GameObject* MakeHurleyVisual(ft::GameObject& rig);
ft::GameObject* MakeBootVisual(ft::GameObject& rig);

// People: an articulated figure (Figure.h) built under the object, standing on its y = 0 and facing
// its +z. The goalkeeper's kit suits the sport (helmet and hurley in hurling); umpires wear white
// coats. The figure's root child is named "figure". The hurling keeper's hurley hangs from its
// right hand, or, given the object of the hurley's collider, fills that object (grip at the top of
// a 0.9 m box centred on it) so that the picture and the save agree.
ft::GameObject* MakeKeeperVisual(ft::GameObject& keeper, bool hurling, ft::GameObject* hurleyBox = nullptr);
ft::GameObject* MakeUmpireVisual(ft::GameObject& umpire);

// An umpire's hand flag on a short pole ("flag_visual"): green for the goal flag, white for points.
ft::GameObject* MakeUmpireFlagVisual(ft::GameObject& flag, bool goalFlag);
// A county flag on a tall pole ("county_flag_visual", cloth child "cloth" with the county's
// "flag_<id>" material; `county` outside 0..31 gives county 0).
ft::GameObject* MakeCountyFlagVisual(ft::GameObject& flag, int county);

}  // namespace game::assets
