#pragma once
// The shared look and parts of the menu scenes: a canvas over the whole screen with the menus'
// background, a title, large buttons in the player's county colours (each clicks, and names the
// navigation move it makes), disabled "coming online" buttons and a back button. Positions are
// reference pixels from the centre of a 1080 x 1920 portrait screen.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"

namespace ft {
class Button;
class Component;
class RawImage;
class Scene;
class Text;
class Texture;
}  // namespace ft

namespace game {

class script_open_game_select_scene;

// What every menu scene starts with.
struct MenuFrame {
  ft::Transform* canvas = nullptr;
  ft::RawImage* background = nullptr;
  script_open_game_select_scene* navigation = nullptr;
};

enum class ButtonStyle { County, Light, Quiet };

// Canvas, full-screen background (the menus' picture unless given), navigation and click sound.
MenuFrame BuildMenuFrame(ft::Scene& scene, std::shared_ptr<ft::Texture> background = nullptr);

// The two colours of the player's county ("CountyInt"; Antrim's for a value outside the table) and a
// text colour that reads on the first.
struct CountyLook {
  glm::vec4 main, second, text;
};
CountyLook PlayerCountyLook();

ft::Text* MenuText(ft::Scene& scene, ft::Transform* parent, std::string_view name, ft::Vector2 position,
                   ft::Vector2 size, std::string_view text, int fontSize, bool bold = false);
ft::Text* MenuTitle(ft::Scene& scene, ft::Transform* parent, std::string_view text, float y = 760.0f);

// A large button that plays the click; `icon` names a menu icon texture ("" for none).
ft::Button* MenuButton(ft::Scene& scene, ft::Transform* parent, std::string_view name, ft::Vector2 position,
                       ft::Vector2 size, std::string_view label, ButtonStyle style = ButtonStyle::County,
                       std::string_view icon = "");
// Binds the button to an operation registered on `target` (a loud error when there is none).
void BindOperation(ft::Button* button, ft::Component* target, std::string_view operation);
// A button whose scene is not built yet: greyed, not interactable, with a short line saying so.
void MarkComingOnline(ft::Scene& scene, ft::Button* button);
// The back button at the top left, leading to the main menu.
ft::Button* BackButton(ft::Scene& scene, const MenuFrame& frame);

}  // namespace game
