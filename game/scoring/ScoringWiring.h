#pragma once
// Creates and wires the judging components of the game scene: the scoring plane on
// "universal_plane", the pitch plane on "plane_pitch", the in-game read-outs on their labels, icons
// and meter, and the ball-path components of every ball. Objects are found by their names in
// game/scenes/SceneNames.h; a missing object leaves its component out.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

// Adds the scoring and pitch planes and the read-outs to a built game scene, once: a scene that
// already has a scoring plane component is left as it is. Call it where the planes are to start,
// after the game manager and before the shot-taker (components start in creation order).
void AttachScoring(ft::Scene& scene);

// Adds the ball-path components to a ball: the raycast that finds where it crosses the scoring
// plane, the speed read-out and the collider measurement. Idempotent.
void AddBallPathComponents(ft::GameObject& ball);

// A ball template that builds `ball` and adds the ball-path components to it.
ft::Template WithBallPathComponents(ft::Template ball);

}  // namespace game
