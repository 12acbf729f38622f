/*
 * Ties scene names to the functions that build them: one local table is walked and each pair is
 * handed to the engine's scene manager.
 */
#include "game/scenes/Scenes.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuNames.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScenes.h"

namespace game {

void RegisterScenes() {
  struct Entry {
    std::string_view name;
    ft::SceneBuilder builder;
  };
  // The row decides which builder a name gets, whatever the two are called: the head-to-head
  // game-over name gets the result builder.
  const Entry scenes[] = {
      {names::kGameScene, BuildGameScene},
      {names::kSplashScene, BuildSplashScene},
      {names::kPolicyScene, BuildPolicyScene},
      {names::kMainMenuScene, BuildMainMenuScene},
      {names::kGameSelectScene, BuildGameSelectScene},
      {names::kLoadScene, BuildLoadScene},
      {names::kProfileScene, BuildProfileScene},
      {names::kStatisticsScene, BuildStatisticsScene},
      {names::kAchievementsScene, BuildAchievementsScene},
      {names::kLeaderboardScene, BuildLeaderboardScene},
      {names::kHeadToHeadLobbyScene, BuildHeadToHeadLobbyScene},
      {names::kHeadToHeadGameOverScene, BuildHeadToHeadResultScene},
  };
  // The table holds views, so an owned string is made for the call.
  for (const Entry& e : scenes) ft::SceneManager::Register(std::string(e.name), e.builder);
}

}  // namespace game
