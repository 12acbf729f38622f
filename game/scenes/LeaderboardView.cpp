/*
 * Builds the leaderboard as one tree of UI objects under a parent the caller gives, and joins the
 * buttons, list and controller together. Buttons call operations of the controller by name; the
 * controller in turn holds the labels, headings and buttons, and reaches the rows through the list
 * component. The constant tables at the top drive the layout, so the headings and the row template
 * read the same columns and stay lined up. Rows are not created here: the list is handed a
 * function that makes one.
 */
#include "game/scenes/LeaderboardView.h"

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/online/HSController_master.h"
#include "game/online/Load_Data.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/WiringCheck.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

// The window runs from -190 + 570 = 380 at its top to -190 - 570 = -760 at its bottom, which
// leaves the back button, whose top is at -795, clear of it.
constexpr Vector2 kListCentre{0.0f, -190.0f};
constexpr Vector2 kListSize{1020.0f, 1140.0f};
constexpr float kRowHeight = 96.0f;

// The label also forms the button's object name ("MAIN" gives "ButtonMAIN"), so rewording it
// renames the object. The operation is bound as text and must match the controller's own name for
// it.
struct Choice {
  std::string_view label, operation;
};
constexpr std::array<Choice, 5> kFamilies = {{
    {"MAIN", "TestMainGame"},
    {"TIMED", "TestTimedGame"},
    {"SUDDEN", "TestSuddenDeath"},
    {"LONG", "TestLongRange"},
    {"COUNTY", "TestCountyTotal"},
}};
constexpr std::array<Choice, 4> kSpans = {{
    {"TODAY", "TestToday"},
    {"WEEK", "TestWeek"},
    {"MONTH", "TestMonth"},
    {"ALL TIME", "TestAllTime"},
}};

// Where each column of a row sits: x, width, and the heading texts of a player and a county board.
struct Column {
  float x, width;
  std::string_view player, county;
};
constexpr std::array<Column, 4> kTextColumns = {{
    {-455.0f, 90.0f, "#", "#"},
    {-120.0f, 400.0f, "NAME", "COUNTY"},
    {200.0f, 220.0f, "COUNTY", ""},
    {390.0f, 200.0f, "SCORE", "TOTAL"},
}};
constexpr float kFlagX = -365.0f;

// Wrapping is off, so a long text stays on one line; a caller that wants several lines turns it
// back on. Labels take no pointer hits, which leaves presses and drags to what lies behind them.
ft::Text* Label(ft::Scene& scene, ft::Transform* parent, std::string_view name, Vector2 at, Vector2 size,
                std::string_view text, int fontSize, ft::TextAnchor align) {
  ft::Text* t = UiFactory::CreateText(scene, std::string(name), parent, at, size, std::string(text));
  t->fontSize = fontSize;
  t->alignment = align;
  t->wrap = false;
  t->color = glm::vec4(1.0f);
  t->raycastTarget = false;
  return t;
}

// One list row: background, position, name, county, score, flag, system icon (in that child order).
ft::Template RowTemplate() {
  return [](ft::Scene& scene) {
    ft::Image* row =
        UiFactory::CreateImage(scene, "LeaderboardRow", nullptr, {0, 0}, {kListSize.x, kRowHeight - 8});
    row->color = glm::vec4(0.06f, 0.10f, 0.20f, 0.85f);
    ft::Transform* p = &row->transform();
    for (size_t i = 0; i < kTextColumns.size(); ++i) {
      const Column& c = kTextColumns[i];
      Label(scene, p, "Column" + std::to_string(i), {c.x, 0}, {c.width, kRowHeight - 8}, "", 38,
            i == 0 ? ft::TextAnchor::MiddleCenter : ft::TextAnchor::MiddleLeft);
    }
    // The first entry spells out std::tuple because the loop's element type is deduced from it;
    // the second, a bare brace list, is converted to that type.
    for (auto [name, x, size] :
         {std::tuple{"Flag", kFlagX, Vector2{72, 48}}, {"SystemIcon", 470.0f, Vector2{44, 44}}}) {
      auto* picture = UiFactory::CreateElement(scene, name, p, {x, 0}, size)->AddComponent<ft::RawImage>();
      picture->raycastTarget = false;
    }
    // The template itself stays hidden, so a row made from it has to be activated before it shows.
    row->gameObject()->SetActive(false);
    return row->gameObject();
  };
}

// A choice button's label on one line, at a size that fits its narrow face.
void Fit(ft::Button* b, int fontSize) {
  ft::Text* label = b->gameObject()->GetComponentInChildren<ft::Text>(true);
  label->fontSize = fontSize;
  label->wrap = false;
}

ft::GameObject* Heading(ft::Scene& scene, ft::Transform* parent, bool county) {
  // Both headings sit at the same place, centred at -190 + 570 + 40 = 420, just above the window.
  // Only the player one starts active.
  ft::GameObject* h = UiFactory::CreateElement(scene, county ? "HeaderCounty" : "HeaderPlayer", parent,
                                               {0, kListCentre.y + kListSize.y / 2 + 40}, {kListSize.x, 70});
  for (size_t i = 0; i < kTextColumns.size(); ++i) {
    const Column& c = kTextColumns[i];
    Label(scene, &h->transform(), "Heading" + std::to_string(i), {c.x, 0}, {c.width, 70},
          county ? c.county : c.player, 34,
          i == 0 ? ft::TextAnchor::MiddleCenter : ft::TextAnchor::MiddleLeft)
        ->bold = true;
  }
  h->SetActive(!county);
  return h;
}

}  // namespace

// The controller is added before any button because each binding needs it as its target.
LeaderboardView BuildLeaderboardView(ft::Scene& scene, ft::Transform* parent, std::string_view backOperation,
                                     WiringCheck& check) {
  LeaderboardView v;
  ft::GameObject* root = UiFactory::CreateElement(scene, "Leaderboard", parent, {0, 0}, {0, 0});
  UiFactory::Stretch(root);
  ft::Transform* p = &root->transform();
  v.controller = root->AddComponent<HSController_master>();
  HSController_master& c = *v.controller;

  c.objHeaderText =
      Label(scene, p, "TextBoardTitle", {0, 820}, {1000, 110}, "", 64, ft::TextAnchor::MiddleCenter);
  c.objHeaderText->bold = true;
  // Five buttons 196 wide, 206 apart, have centres from -412 to 412 and so span the list's 1020
  // exactly.
  float x = -412.0f;
  for (const Choice& f : kFamilies) {
    ft::Button* b = MenuButton(scene, p, std::string("Button") + std::string(f.label), {x, 690}, {196, 110},
                               f.label, ButtonStyle::Light);
    Fit(b, 34);
    BindOperation(b, &c, f.operation);
    c.btnToControl.emplace_back(b);
    x += 206.0f;
  }
  x = -388.0f;
  for (const Choice& s : kSpans) {
    ft::Button* b = MenuButton(scene, p, std::string("Button") + std::string(s.label), {x, 565}, {248, 100},
                               s.label, ButtonStyle::Quiet);
    Fit(b, 38);
    BindOperation(b, &c, s.operation);
    // The mode buttons took entries 0 to 4, so the spans are 5 to 8; adding or moving a choice
    // shifts the entries after it.
    c.btnToControl.emplace_back(b);
    x += 258.0f;
  }
  c.objHeaderPlayer = Heading(scene, p, false);
  c.objHeaderCounty = Heading(scene, p, true);

  ft::Image* window = UiFactory::CreateImage(scene, "LeaderboardWindow", p, kListCentre, kListSize);
  window->color = glm::vec4(0.02f, 0.04f, 0.10f, 0.7f);
  window->gameObject()->AddComponent<ft::RectMask2D>();
  auto* scroll = window->gameObject()->AddComponent<ft::ScrollRect>();
  scroll->horizontal = false;
  ft::GameObject* content =
      UiFactory::CreateElement(scene, "Row_Panel", &window->transform(), {0, 0}, {kListSize.x, 0});
  auto* rt = content->GetComponent<ft::RectTransform>();
  // Pinned by its top edge to the window's top, the content grows downwards as rows give it
  // height.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
  auto* layout = content->AddComponent<ft::VerticalLayoutGroup>();
  layout->spacing = 6.0f;
  scroll->content = rt;
  scroll->viewport = window->gameObject()->GetComponent<ft::RectTransform>();
  c.objContent = content;

  // Created after the window, so it is drawn over the list.
  c.objTextInfo = Label(scene, p, "TextInfo", kListCentre, {940, 300}, "", 44, ft::TextAnchor::MiddleCenter);
  c.objTextInfo->wrap = true;

  v.list = window->gameObject()->AddComponent<Load_Data>();
  v.list->RowObjTemplate = RowTemplate();
  v.list->Row_Panel = content;
  v.list->m_ScrollView = scroll;
  // The catalogue's flags: painted when a row first shows one, never in a headless game.
  for (const assets::County& county : assets::Counties())
    v.list->arrCountyColours.push_back(assets::Texture("flag_" + std::string(county.id)));
  // The caller finishes the check with Complete once its own wiring is done.
  c.loadDataScript = check.Need(v.list, "the leaderboard's list view");

  v.back = MenuButton(scene, p, "ButtonLeaderboardBack", {0, -860}, {520, 130}, "BACK", ButtonStyle::Quiet);
  BindOperation(v.back, &c, backOperation);
  return v;
}

}  // namespace game
