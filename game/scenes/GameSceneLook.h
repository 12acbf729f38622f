#pragma once
// The game scene's look: renderers on the scene builder's objects (found by the names of
// SceneNames.h) and purely visual objects around them (pitch lines, hoardings, stands, a county
// flag, the sun and the sky). Headless it only creates data; the window's renderer draws it.
//
// On the builder's objects, each optional (a missing one is skipped, or drawn by a visual stand-in):
//   plane_pitch                 the mown grass (world geometry, whatever the object's transform)
//   post_left, post_right       white posts at x = -6.5 and x = 0, from the ground up
//   crossbar                    at y = 2.4 between them
//   goal_net                    the transparent net behind the goal
//   goalkeeper_hurling/_football  a goalkeeper figure in its kit (Figure.h), feet on the ground
//   umpire_left, umpire_right   umpire figures; placed beside the posts when left at the origin
//   hurley, boot                the strike rigs' models (Visuals.h)
// The ball template's visuals are not in the scene at this point: the builder's ball template calls
// game::assets::MakeSliotarVisual / MakeSliotarSeamVisual / MakeFootballVisual itself.
#include "engine/scene/Scene.h"

namespace game {

struct LookOptions {
  bool hurling = true;  // pitch markings (20 m or 21 m line) and hoarding emblems
  int county = 0;       // the county flag flown beside the goal (0..31)
};

// Dresses the scene for the sport and county in the preference store ("HurlingOrFootball",
// "CountyInt").
void DressGameScene(ft::Scene& scene);
void DressGameScene(ft::Scene& scene, const LookOptions& options);

}  // namespace game
