#pragma once
// The leaderboard's look, built the same way in "scene leaderboard master" and in the game scene's
// leaderboard panel: board title, mode and span buttons, column headings, the scrolling list with its
// row template, the status line and a back button, with the controller and the list view wired.
#include <string_view>

namespace ft {
class Button;
class Scene;
class Transform;
}  // namespace ft

namespace game {

class HSController_master;
class Load_Data;
class WiringCheck;

struct LeaderboardView {
  HSController_master* controller = nullptr;
  Load_Data* list = nullptr;
  ft::Button* back = nullptr;
};

// Builds the view under `parent`; the back button calls `backOperation` of the controller
// ("TestBackToMainMenu" or "TestBackToGameScene").
LeaderboardView BuildLeaderboardView(ft::Scene& scene, ft::Transform* parent, std::string_view backOperation,
                                     WiringCheck& check);

}  // namespace game
