#pragma once
// The training tutorial's part of the game scene: the sequencer with its panels, the goal, the
// goalkeeper and the two target areas it brings in step by step.
namespace ft {
class Scene;
}

namespace game {

struct GameUi;
struct GoalArea;
class WiringCheck;

void AttachTrainingSequencer(ft::Scene& scene, const GameUi& ui, const GoalArea& area, WiringCheck& check);

}  // namespace game
