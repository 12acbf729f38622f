#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/StartOrJoinGame.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

// The two players facing each other (name over county), the status line, the cancel button and the
// hidden offer of a recorded match; the lobby component starts matchmaking as soon as the scene starts.
void BuildHeadToHeadLobbyScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  MenuTitle(scene, f.canvas, "HEAD TO HEAD");
  auto* lobby = f.canvas->gameObject()->AddComponent<StartOrJoinGame>();
  const glm::vec4 white(1.0f);
  const auto label = [&](std::string_view name, float y, int size, bool bold) {
    ft::Text* t = MenuText(scene, f.canvas, name, {0, y}, {960, 110}, "", size, bold);
    t->color = white;
    return t;
  };
  lobby->objTextPlayer1 = label(names::kTextPlayer1, 450, 64, true);
  lobby->objTextCounty1 = label(names::kTextCounty1, 360, 48, false);
  MenuText(scene, f.canvas, "TextVersus", {0, 200}, {960, 110}, "v", 56, true)->color = white;
  lobby->objTextPlayer2 = label(names::kTextPlayer2, 40, 64, true);
  lobby->objTextCounty2 = label(names::kTextCounty2, -50, 48, false);
  lobby->objTextStatus = label(names::kTextLobbyStatus, -260, 52, true);
  ft::Button* cancel = MenuButton(scene, f.canvas, names::kButtonCancel, {0, -560}, {600, 160}, "CANCEL");
  BindOperation(cancel, lobby, "CancelGame");
  lobby->btnCancel = cancel->gameObject();
  // Offered when nobody has joined for a while; the lobby shows it.
  ft::Button* recorded = MenuButton(scene, f.canvas, names::kButtonRecordedMatch, {0, -400}, {800, 130},
                                    "PLAY A RECORDED MATCH");
  BindOperation(recorded, lobby, "PlayRecordedMatch");
  lobby->btnRecordedMatch = recorded->gameObject();
  recorded->gameObject()->SetActive(false);
}

}  // namespace game
