#include "game/frontend/MenuNames.h"
#include "game/scenes/LeaderboardView.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/WiringCheck.h"

namespace game {

// The boards over the menus' background; back leads to the main menu.
void BuildLeaderboardScene(ft::Scene& scene) {
  const MenuFrame f = BuildMenuFrame(scene);
  WiringCheck check(names::kLeaderboardScene);
  BuildLeaderboardView(scene, f.canvas, "TestBackToMainMenu", check);
  check.Complete();
}

}  // namespace game
