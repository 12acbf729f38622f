/*
 * Creates the frame, texts and buttons that the menu scenes are put together from. BuildMenuFrame
 * comes first, since its canvas is the parent for the rest and its navigation component is the
 * target for scene changes. MenuButton gives a button its look and click sound but no action;
 * BindOperation or MarkComingOnline then decides what it does. Colours come from PlayerCountyLook,
 * which reads the stored county at each call, so parts already built keep the colours they were
 * given.
 */
#include "game/scenes/MenuLook.h"

#include <cassert>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/script_open_game_select_scene.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

// Weighted brightness of a colour, with green counting most. The weights add up to 1, so white
// gives 1 and black 0; alpha is ignored.
float Luminance(const glm::vec4& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

// A stored number outside the county table falls back to entry 0, which must therefore exist. The
// text turns dark above a brightness of 0.55: a pure green main colour gives 0.7152 and gets dark
// text, a pure red one gives 0.2126 and gets white.
CountyLook PlayerCountyLook() {
  const assets::County* county = assets::CountyAt(menu::kCountyInt.Get());
  if (!county) county = assets::CountyAt(0);
  CountyLook look{county->Colour(0), county->Colour(1), {}};
  look.text = Luminance(look.main) > 0.55f ? glm::vec4(0.08f, 0.08f, 0.10f, 1.0f) : glm::vec4(1.0f);
  return look;
}

MenuFrame BuildMenuFrame(ft::Scene& scene, std::shared_ptr<ft::Texture> background) {
  MenuFrame f;
  // Everything laid out stays on screen in a window narrower or wider than the portrait reference.
  ft::Canvas* canvas = UiFactory::CreateCanvas(scene, std::string(names::kMenuCanvas));
  canvas->shrinkToFit = true;
  f.canvas = &canvas->transform();
  ft::GameObject* back = UiFactory::CreateElement(scene, std::string(names::kMenuBackground), f.canvas,
                                                  Vector2(0.0f), Vector2(0.0f));
  UiFactory::Stretch(back);
  f.background = back->AddComponent<ft::RawImage>();
  f.background->raycastTarget = false;
  f.background->texture = background ? background : assets::Texture("menu_background");
  f.navigation =
      scene.CreateObject(std::string(names::kNavigation))->AddComponent<script_open_game_select_scene>();
  scene.CreateObject(std::string(names::kClickSound))->AddComponent<ClickSound>()->sound =
      assets::Sound("click");
  return f;
}

ft::Text* MenuText(ft::Scene& scene, ft::Transform* parent, std::string_view name, Vector2 position,
                   Vector2 size, std::string_view text, int fontSize, bool bold) {
  ft::Text* t = UiFactory::CreateText(scene, std::string(name), parent, position, size, std::string(text));
  t->fontSize = fontSize;
  t->bold = bold;
  t->alignment = ft::TextAnchor::MiddleCenter;
  // Text takes no pointer hits, so a label does not get in the way of the button it lies on.
  t->raycastTarget = false;
  return t;
}

ft::Text* MenuTitle(ft::Scene& scene, ft::Transform* parent, std::string_view text, float y) {
  ft::Text* t = MenuText(scene, parent, names::kMenuTitle, {0.0f, y}, {960.0f, 150.0f}, text, 84, true);
  // A channel sum below 0.9 counts as too dark: (0, 0.2, 0.5) adds up to 0.7 and becomes white,
  // while pure red adds up to 1.0 and stays.
  t->color = PlayerCountyLook().second;
  // A county whose second colour is dark still gets a readable title on the night sky.
  if (t->color.r + t->color.g + t->color.b < 0.9f) t->color = glm::vec4(1.0f);
  return t;
}

ft::Button* MenuButton(ft::Scene& scene, ft::Transform* parent, std::string_view name, Vector2 position,
                       Vector2 size, std::string_view label, ButtonStyle style, std::string_view icon) {
  ft::Button* b =
      UiFactory::CreateButton(scene, std::string(name), parent, position, size, std::string(label));
  auto* face = b->gameObject()->GetComponent<ft::Image>();
  face->sprite = assets::Texture("button_face");
  const CountyLook look = PlayerCountyLook();
  // The label is found by the child name "Text", which has to match what the factory creates.
  ft::Text* text = b->gameObject()->transform().Find("Text")->gameObject()->GetComponent<ft::Text>();
  text->bold = true;
  // A button 170 tall gets size 56, one 140 tall gets 44.
  text->fontSize = size.y >= 150.0f ? 56 : 44;
  switch (style) {
    case ButtonStyle::County:
      face->color = look.main;
      text->color = look.text;
      break;
    case ButtonStyle::Light:
      face->color = glm::vec4(0.95f, 0.96f, 0.97f, 1.0f);
      text->color = glm::vec4(0.08f, 0.10f, 0.16f, 1.0f);
      break;
    case ButtonStyle::Quiet:
      face->color = glm::vec4(0.10f, 0.14f, 0.24f, 0.85f);
      text->color = glm::vec4(1.0f);
      break;
  }
  if (!icon.empty()) {
    // The icon sits at the left end; the label keeps the rest of the face.
    const float side = size.y * 0.55f;
    // For an 800 x 170 button the side is 93.5 and the centre lies at -317.25, which leaves 36
    // free at the left edge.
    ft::GameObject* pic = UiFactory::CreateElement(scene, "Icon", &b->transform(),
                                                   {-size.x / 2 + side * 0.5f + 36.0f, 0.0f}, {side, side});
    auto* raw = pic->AddComponent<ft::RawImage>();
    raw->texture = assets::Texture("icon_" + std::string(icon));
    raw->color = text->color;
    raw->raycastTarget = false;
    auto* rt = text->gameObject()->GetComponent<ft::RectTransform>();
    // The label starts where the icon ends and keeps its right edge. In the 800 x 170 case it
    // becomes 129.5 narrower and moves right by half of that, 64.75, so the two numbers must
    // change together.
    rt->anchoredPosition = {side * 0.5f + 18.0f, 0.0f};
    rt->sizeDelta = {-(side + 36.0f), 0.0f};
  }
  b->AddListener(ClickSound::Click);
  return b;
}

void BindOperation(ft::Button* button, ft::Component* target, std::string_view operation) {
  // Checking at build time makes a misspelt operation fail as soon as the scene is built, not when
  // the button is pressed.
  if (!target->HasOperation(operation))
    throw std::logic_error("menu: no operation \"" + std::string(operation) + "\" to bind to " +
                           button->gameObject()->name);
  // The listener can outlive both arguments, so it keeps its own copy of the name and a Ref that
  // tests false once the target is gone.
  button->AddListener([target = ft::Ref<ft::Component>(target), op = std::string(operation)] {
    if (target) target->CallOperation(op);
  });
}

void MarkComingOnline(ft::Scene& scene, ft::Button* button) {
  button->interactable = false;
  auto* rt = button->gameObject()->GetComponent<ft::RectTransform>();
  // The note is centred 28 below the button's lower edge. Being 50 tall, it begins 3 below that
  // edge.
  ft::Text* note = MenuText(scene, &button->transform(), "ComingOnline", {0.0f, -rt->sizeDelta.y / 2 - 28.0f},
                            {rt->sizeDelta.x, 50.0f}, "coming online", 34);
  note->color = glm::vec4(0.85f, 0.88f, 0.95f, 0.9f);
}

ft::Button* BackButton(ft::Scene& scene, const MenuFrame& frame) {
  ft::Button* b = MenuButton(scene, frame.canvas, names::kButtonBack, {40.0f, -40.0f}, {240.0f, 120.0f},
                             "BACK", ButtonStyle::Quiet);
  auto* rt = b->gameObject()->GetComponent<ft::RectTransform>();
  // Anchors and pivot all move to the top left corner, so the position given above means 40 in
  // from the left and 40 down from the top.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
  BindOperation(b, frame.navigation, "LoadMainMenu");
  return b;
}

}  // namespace game
