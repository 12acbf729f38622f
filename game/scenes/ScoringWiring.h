#pragma once
// Creates and wires the judging components of the game scene from the parts its builders return:
// the scoring plane on the goal line, the pitch plane, and the in-game read-outs on their labels,
// icons and meter. A part that is missing is noted in `check` and its component left out.
#include "engine/scene/GameObject.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/GoalArea.h"
#include "game/scenes/WiringCheck.h"

namespace game {

// The objects of the scene the planes call on, besides the interface and the playing area.
struct ScoringCallees {
  ft::GameObject* gameManager = nullptr;
  ft::GameObject* player = nullptr;
};

// Call it where the planes are to start: after the game manager and before the shot-taker
// (components start in creation order).
void AttachScoring(const GameUi& ui, const GoalArea& area, const ScoringCallees& callees, WiringCheck& check);

}  // namespace game
