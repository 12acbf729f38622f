#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/script_load_menu.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

// The chosen sport's picture (its ball flying at the posts) with "LOADING..." while the game scene is
// built.
void BuildLoadScene(ft::Scene& scene) {
  const bool hurling = menu::SportIsHurling();
  MenuFrame f = BuildMenuFrame(scene, assets::Texture(hurling ? "splash_hurling" : "splash_football"));
  f.canvas->gameObject()->AddComponent<script_load_menu>();
  ft::Text* text =
      MenuText(scene, f.canvas, names::kTextLoading, {0, 600}, {900, 150}, "LOADING...", 96, true);
  text->color = glm::vec4(1.0f);
}

}  // namespace game
