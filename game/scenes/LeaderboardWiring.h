#pragma once
// The game scene's leaderboard: the panel the game-over panel's POST SCORE opens (it posts the
// finished game and shows its board), and today's thresholds for the top-score notices.
namespace ft {
class Scene;
}

namespace game {

struct GameUi;
class WiringCheck;

void AttachLeaderboard(ft::Scene& scene, const GameUi& ui, WiringCheck& check);

}  // namespace game
