#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/CountyBands.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/NameRules.h"
#include "game/frontend/script_change_jersey_and_map_images.h"
#include "game/frontend/script_enter_name.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

constexpr glm::vec4 kInk{0.08f, 0.10f, 0.16f, 1.0f};
constexpr glm::vec4 kWarning{1.0f, 0.45f, 0.40f, 1.0f};
// The picker's window: rows pass behind its centre line, where the chosen county rests.
constexpr Vector2 kPickerCentre{-230.0f, -60.0f};
constexpr Vector2 kPickerSize{520.0f, 620.0f};
constexpr float kRowHeight = 76.0f;  // the tightest two counties rest 0.04 canvas heights apart

ft::Text* ChildText(ft::Button* b) {
  return b->gameObject()->transform().Find("Text")->gameObject()->GetComponent<ft::Text>();
}

// The name input on a light field, with the placeholder name shown while it is empty.
void BuildNameInput(ft::Scene& scene, const MenuFrame& f) {
  MenuText(scene, f.canvas, "TextNameCaption", {0, 620}, {900, 70}, "YOUR NAME", 44, true)->color =
      glm::vec4(1.0f);
  ft::Image* back =
      UiFactory::CreateImage(scene, std::string(names::kInputName), f.canvas, {0, 520}, {900, 130});
  back->sprite = assets::Texture("button_face");
  back->color = glm::vec4(0.96f, 0.97f, 0.98f, 1.0f);
  auto* input = back->gameObject()->AddComponent<ft::InputField>();
  // One character past the server's limit can be typed, so that the player sees why it is refused.
  input->characterLimit = menu::kMaxNameCharacters + 1;
  // 24 wide characters still fit on one line.
  ft::Text* typed = MenuText(scene, &back->transform(), "Text", {0, 0}, {840, 110}, "", 44, true);
  typed->color = kInk;
  ft::Text* placeholder =
      MenuText(scene, &back->transform(), "Placeholder", {0, 0}, {820, 110}, values::kDefaultUserName, 44);
  placeholder->color = glm::vec4(0.45f, 0.47f, 0.52f, 1.0f);
  input->textComponent = typed;
  input->placeholder = placeholder;
  ft::Text* problem = MenuText(scene, f.canvas, names::kTextNameProblem, {0, 410}, {960, 70}, "", 40, true);
  problem->color = kWarning;

  auto* enter = back->gameObject()->AddComponent<script_enter_name>();
  enter->inputField = input;
  enter->txtProblem = problem;
  f.navigation->nameInput = input;
  f.navigation->str_final_username = typed;
  f.navigation->str_default_username = placeholder;
  f.navigation->txtNameProblem = problem;
}

// The scrolling strip of counties (flag and name on each row) behind a window with a highlighted
// centre line, and the chosen county's jersey, map and name beside it.
void BuildCountyPicker(ft::Scene& scene, const MenuFrame& f) {
  MenuText(scene, f.canvas, "TextCountyCaption", {0, 320}, {900, 70}, "YOUR COUNTY", 44, true)->color =
      glm::vec4(1.0f);
  ft::Image* window = UiFactory::CreateImage(scene, "CountyWindow", f.canvas, kPickerCentre, kPickerSize);
  window->color = glm::vec4(0.05f, 0.08f, 0.16f, 0.75f);
  window->gameObject()->AddComponent<ft::RectMask2D>();
  ft::Image* line =
      UiFactory::CreateImage(scene, "CountyLine", &window->transform(), {0, 0}, {kPickerSize.x, kRowHeight});
  line->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.22f);
  line->raycastTarget = false;
  auto* scroll = window->gameObject()->AddComponent<ft::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ft::ScrollMovement::Unrestricted;

  ft::GameObject* strip = UiFactory::CreateElement(scene, std::string(names::kCountyStrip),
                                                   &window->transform(), {0, 0}, {kPickerSize.x, kRowHeight});
  scroll->content = strip->GetComponent<ft::RectTransform>();
  scroll->viewport = window->gameObject()->GetComponent<ft::RectTransform>();

  auto* picker = window->gameObject()->AddComponent<script_change_jersey_and_map_images>();
  picker->countyStrip = strip;
  picker->scroll = scroll;
  for (const assets::County& c : assets::Counties()) {
    // Each row sits where it reaches the centre line when the strip rests at the county's offset.
    const float y = -menu::kCountyStartOffsets[c.index] * picker->canvasHeight;
    ft::Button* row =
        MenuButton(scene, &strip->transform(), std::string(names::kCountyRowPrefix) + std::string(c.id),
                   {0, y}, {kPickerSize.x - 20.0f, kRowHeight - 6.0f}, c.name, ButtonStyle::Quiet);
    row->gameObject()->GetComponent<ft::Image>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.0f);
    ft::Text* name = ChildText(row);
    name->fontSize = 40;
    name->alignment = ft::TextAnchor::MiddleLeft;
    auto* nameRect = name->gameObject()->GetComponent<ft::RectTransform>();
    nameRect->anchoredPosition = {60.0f, 0.0f};
    nameRect->sizeDelta = {-160.0f, 0.0f};
    ft::GameObject* flag = UiFactory::CreateElement(scene, "Flag", &row->transform(),
                                                    {-kPickerSize.x / 2 + 70.0f, 0.0f}, {84, 56});
    auto* flagPicture = flag->AddComponent<ft::RawImage>();
    flagPicture->texture = assets::Texture("flag_" + std::string(c.id));
    flagPicture->raycastTarget = false;
    BindOperation(row, picker, "Choose " + std::string(c.id));
  }

  // The previews: one jersey and one map image per county, only the chosen county's shown.
  auto preview = [&](const std::string& name, const std::string& texture, Vector2 position, Vector2 size) {
    ft::GameObject* o = UiFactory::CreateElement(scene, name, f.canvas, position, size);
    auto* picture = o->AddComponent<ft::RawImage>();
    picture->texture = assets::Texture(texture);
    picture->raycastTarget = false;
    return o;
  };
  for (const assets::County& c : assets::Counties()) {
    const std::string id(c.id);
    picker->jerseyImages[c.index] =
        preview("obj_" + id + "_jersey_image", "jersey_" + id, {300, 120}, {300, 300});
    picker->mapImages[c.index] = preview("obj_" + id + "_map_image", "map_" + id, {300, -200}, {240, 300});
  }
  picker->txtCountyName =
      MenuText(scene, f.canvas, names::kTextCountyName, {300, -400}, {460, 80}, "", 52, true);
  picker->txtCountyName->color = glm::vec4(1.0f);
}

}  // namespace

// The player's name on top, the county picker with the previews below it, and the save button.
void BuildProfileScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  BackButton(scene, f);
  MenuTitle(scene, f.canvas, "PROFILE");
  BuildNameInput(scene, f);
  BuildCountyPicker(scene, f);
  BindOperation(MenuButton(scene, f.canvas, names::kButtonSave, {0, -700}, {760, 180}, "SAVE"), f.navigation,
                "SaveUsername");
}

}  // namespace game
