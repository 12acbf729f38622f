#pragma once
// The ball's template: what the shot-taker instantiates for every ball. The root (tag "sliotar")
// carries the rigid body, the sphere collider, the constant force (the wind) and the ball component
// wired to the scene; its child "sliotar_spin" carries the "rotate_sliotar" clip and the three
// visuals (two for the sliotar, one for the football), all hidden until the ball shows its sport's.
// The root also carries the ball-path components: the raycast that finds where the ball crosses the
// scoring plane, the speed read-out and the collider measurement.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// The scene objects every ball refers to.
struct SliotarWiring {
  ft::Ref<ft::GameObject> planePitch;
  ft::Ref<ft::GameObject> goalPosts;
  ft::Ref<ft::GameObject> gameManager;
  ft::Ref<ft::GameObject> hurley;
  ft::Ref<ft::GameObject> boot;
  ft::Ref<ft::GameObject> universalPlane;  // the scoring plane the ball's path raycast looks for
};

// The template; it reads "HurlingOrFootball" when it builds a ball, for the sport's mass.
ft::Template MakeSliotarTemplate(const SliotarWiring& wiring);

}  // namespace game
