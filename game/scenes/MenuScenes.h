#pragma once
// Builders of the menu scenes, one per scene (registered under the names in MenuNames.h).
namespace ft {
class Scene;
}

namespace game {

void BuildSplashScene(ft::Scene& scene);
void BuildPolicyScene(ft::Scene& scene);
void BuildMainMenuScene(ft::Scene& scene);
void BuildGameSelectScene(ft::Scene& scene);
void BuildLoadScene(ft::Scene& scene);
void BuildProfileScene(ft::Scene& scene);
void BuildStatisticsScene(ft::Scene& scene);
void BuildAchievementsScene(ft::Scene& scene);
void BuildLeaderboardScene(ft::Scene& scene);
void BuildHeadToHeadLobbyScene(ft::Scene& scene);
void BuildHeadToHeadResultScene(ft::Scene& scene);

}  // namespace game
