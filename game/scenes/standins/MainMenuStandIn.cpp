/*
 * Builds a small menu in code: a camera that clears to plain green, then a canvas whose transform
 * is the parent of the title and the button. The builder returns once the objects exist; after
 * that the button's listener does the only work, by loading the game scene.
 */
#include "game/scenes/standins/MainMenuStandIn.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/SceneNames.h"

namespace game::standins {

void BuildMainMenuStandIn(ft::Scene& scene) {
  ft::GameObject* camera = scene.CreateObject("Main Camera");
  camera->tag = std::string(names::tags::kMainCamera);
  auto* view = camera->AddComponent<ft::Camera>();
  view->clearFlags = ft::CameraClearFlags::SolidColor;
  view->backgroundColor = {0.05f, 0.28f, 0.15f, 1.0f};

  ft::Canvas* canvas = ft::UiFactory::CreateCanvas(scene, "Canvas");
  canvas->shrinkToFit = true;
  ft::Transform* c = &canvas->gameObject()->transform();
  ft::Text* title = ft::UiFactory::CreateText(scene, "TextTitle", c, {0, 400}, {960, 200}, "freetaker");
  title->fontSize = 120;
  title->bold = true;
  title->alignment = ft::TextAnchor::MiddleCenter;
  ft::Button* play = ft::UiFactory::CreateButton(scene, "ButtonPlay", c, {0, -100}, {600, 160}, "PLAY");
  // The listener captures nothing, so it stays valid after this builder's locals are gone.
  play->AddListener([] { ft::SceneManager::LoadScene(std::string(names::kGameScene)); });
}

}  // namespace game::standins
