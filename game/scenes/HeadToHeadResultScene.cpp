#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/frontend/HeadToHeadResult.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

// This player on the left, the opponent on the right (name, county, final score), the verdict, and the
// ways on: the main menu, or another match.
void BuildHeadToHeadResultScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  MenuTitle(scene, f.canvas, "FULL TIME");
  auto* result = f.canvas->gameObject()->AddComponent<HeadToHeadResult>();
  const auto label = [&](std::string_view name, float x, float y, int size, bool bold, float width = 500) {
    ft::Text* t = MenuText(scene, f.canvas, name, {x, y}, {width, 110}, "", size, bold);
    t->color = glm::vec4(1.0f);
    return t;
  };
  result->txtOwnName = label(names::kTextOwnName, -260, 420, 52, true);
  result->txtOwnCounty = label(names::kTextOwnCounty, -260, 330, 40, false);
  result->txtOwnScore = label(names::kTextOwnScore, -260, 200, 64, true);
  result->txtOpponentName = label(names::kTextOpponentName, 260, 420, 52, true);
  result->txtOpponentCounty = label(names::kTextOpponentCounty, 260, 330, 40, false);
  result->txtOpponentScore = label(names::kTextOpponentScore, 260, 200, 64, true);
  // The verdict spans the screen: "Cannot reach the server" fits on one line.
  result->txtVerdict = label(names::kTextVerdict, 0, 0, 72, true, 1000);
  result->txtRecorded = label(names::kTextRecordedMatch, 0, -120, 44, false, 1000);
  BindOperation(MenuButton(scene, f.canvas, names::kButtonMainMenu, {0, -380}, {700, 160}, "MAIN MENU"),
                f.navigation, "LoadMainMenu");
  BindOperation(MenuButton(scene, f.canvas, names::kButtonPlayAgain, {0, -580}, {700, 160}, "PLAY AGAIN"),
                f.navigation, "LoadHeadToHeadLobbyScene");
}

}  // namespace game
