#pragma once
// The game scene, headless: every object, collider, label, panel and component of a game, wired.
#include "engine/scene/Scene.h"

namespace game {

// Builds "game scene" into `scene`, then dresses it (renderers and purely visual objects).
void BuildGameScene(ft::Scene& scene);

}  // namespace game
