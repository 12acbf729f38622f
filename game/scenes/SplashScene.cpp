/*
 * Fills the splash scene: the shared menu frame supplies the canvas and background, a component on
 * the background receives both sports' pictures, and two labels go on the canvas.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/scriptSplashscreen.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

// The sport's picture over the whole screen with the game's name across the sky.
void BuildSplashScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  auto* splash = f.background->gameObject()->AddComponent<scriptSplashscreen>();
  // Index 0 is hurling and 1 football, the same order as on the statistics scene.
  splash->backTextureArray = {assets::Texture("splash_hurling"), assets::Texture("splash_football")};
  splash->objBackground = f.background->gameObject();
  ft::Text* name = MenuText(scene, f.canvas, "TextGameName", {0, 640}, {960, 200}, "freetaker", 150, true);
  name->color = glm::vec4(1.0f);
  MenuText(scene, f.canvas, "TextTagline", {0, 500}, {960, 80}, "HURLING & FOOTBALL FREES", 50, true)->color =
      glm::vec4(1.0f, 0.92f, 0.70f, 1.0f);
}

}  // namespace game
