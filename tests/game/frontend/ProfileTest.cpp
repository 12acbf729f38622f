// The profile: the name input and its refusals, and the scrolling county picker.
#include <string>

#include "MenuFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/Counties.h"
#include "game/frontend/CountyBands.h"

namespace menu_test {
namespace {

using ft::Prefs;

class ProfileTest : public MenuTest {
 protected:
  ft::GameObject* Find(const std::string& name) const { return h->scene().Find(name, true); }
  float StripY() const { return Find("CountyStrip")->GetComponent<ft::RectTransform>()->anchoredPosition.y; }
  // The counties whose jersey and whose map image are shown.
  std::string Shown() const {
    std::string shown;
    for (const char* id : {"antrim", "cork", "kerry", "louth", "wicklow"})
      for (const char* kind : {"jersey", "map"})
        if (Find(std::string("obj_") + id + "_" + kind + "_image")->activeSelf())
          shown += std::string(id) + " ";
    return shown;
  }
  // Taps the name input, clears it and types the name, as a player would.
  void TypeName(const std::string& name) {
    Find("InputName")->GetComponent<ft::InputField>()->SetText("");
    const ft::Rect r = Find("InputName")->GetComponent<ft::RectTransform>()->ScreenRect();
    Run("tap " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2) + "\n");
    // The script's type command trims its text, so a name of spaces goes in as typed characters would.
    if (name.find_first_not_of(' ') == std::string::npos)
      Find("InputName")->GetComponent<ft::InputField>()->SetText(name);
    else
      Run("type " + name + "\nwait 1f\n");
  }
};

// The stored county is shown and kept while the strip is not moved, whatever the window's size;
// an index outside the table shows nothing and is kept too.
TEST_F(ProfileTest, OpeningKeepsTheStoredCountyUntilTheStripMoves) {
  struct Case {
    int stored;
    float stripY;
    std::string shown, name;
  };
  const Case cases[] = {
      {12, -0.20f * 1920.0f, "kerry kerry ", "Kerry"},
      {0, -0.85f * 1920.0f, "antrim antrim ", "Antrim"},
      {31, 0.85f * 1920.0f, "wicklow wicklow ", "Wicklow"},
      {40, 0.0f, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetInt("CountyInt", c.stored);
    Load("scene new county select");
    Run("wait 10f\n");
    EXPECT_FLOAT_EQ(StripY(), c.stripY);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(h->LabelText("TextCountyName"), c.name);
    h->input().SetScreen(300, 1);  // a resize, down to one pixel high
    Run("wait 10f\n");
    h->input().SetScreen(540, 960);
    EXPECT_EQ(Prefs::GetInt("CountyInt"), c.stored);
  }
}

// The main menu's flag picture is the stored county's, the first and last of the table included.
TEST_F(ProfileTest, TheMainMenuShowsTheStoredCountysFlag) {
  for (int county : {0, 5, game::assets::kCountyCount - 1}) {
    SCOPED_TRACE(county);
    Prefs::SetInt("CountyInt", county);
    Load("scene main menu");
    const auto* picture = Find("PlayerFlag")->GetComponent<ft::RawImage>();
    ASSERT_NE(picture->texture, nullptr);
    EXPECT_EQ(picture->texture->name, "flag_" + std::string(game::assets::CountyAt(county)->id));
  }
}

// Dragging the strip chooses the county it settles on, as does a tap on a county's row.
TEST_F(ProfileTest, MovingTheStripOrTappingARowChoosesAndStoresTheCounty) {
  Prefs::SetInt("CountyInt", 12);
  Load("scene new county select");
  Run("button County_cork\nwait 2f\n");
  EXPECT_EQ(Prefs::GetInt("CountyInt"), 5);
  EXPECT_EQ(Shown(), "cork cork ");
  EXPECT_FLOAT_EQ(StripY(), -0.58f * 1920.0f);
  // The picker's window is left of centre; a slow drag upwards moves the strip towards later counties.
  const ft::Rect window = Find("CountyWindow")->GetComponent<ft::RectTransform>()->ScreenRect();
  const float x = window.x + window.width / 2, y = window.y + window.height / 2;
  Run("swipe " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
      std::to_string(y + 160) + " 1.0\nwait 2.0\n");
  const int chosen = Prefs::GetInt("CountyInt");
  EXPECT_GT(chosen, 5);
  // Settled on the chosen county's row, inside its band.
  EXPECT_FLOAT_EQ(StripY(), game::menu::kCountyStartOffsets[chosen] * 1920.0f);
  EXPECT_EQ(game::menu::CountyAtPickerPosition(StripY() / 1920.0f + 0.85f), chosen);
}

TEST(CountyBands, PickerPositionsSelectTheirBands) {
  const std::pair<float, int> cases[] = {{1.00f, 19}, {1.50f, 28}, {1.7f, 31}, {9.0f, 31},
                                         {0.019f, 0}, {-5.0f, 0},  {0.02f, 1}, {0.849f, 15}};
  for (const auto& [position, county] : cases)
    EXPECT_EQ(game::menu::CountyAtPickerPosition(position), county) << position;
  // Every county's resting place lies inside its own band.
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(game::menu::CountyAtPickerPosition(game::menu::kCountyStartOffsets[i] + 0.85f), i);
}

// A name the server would refuse is explained and not kept; other names, any script, are kept whole,
// and an empty one becomes the placeholder's.
TEST_F(ProfileTest, SavingANameKeepsItWholeOrRefusesItWithItsReason) {
  struct Case {
    std::string typed, stored, problem, scene;
  };
  const std::string twentyFive(25, 'a');
  const Case cases[] = {
      {twentyFive, "Old", "A name can have at most 24 characters", "scene new county select"},
      {"Ann*Marie", "Old", "A name cannot contain *", "scene new county select"},
      {"   ", "Old", "A name needs more than spaces", "scene new county select"},
      {"Seán Ó Súilleabháin Ñ", "Seán Ó Súilleabháin Ñ", "", "scene main menu"},
      {std::string(24, 'z'), std::string(24, 'z'), "", "scene main menu"},
      {"", "Player1", "", "scene main menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Prefs::SetString("UserName1", "Old");
    Load("scene new county select");
    EXPECT_EQ(Find("InputName")->GetComponent<ft::InputField>()->text, "Old");
    TypeName(c.typed);
    EXPECT_EQ(h->LabelText("TextNameProblem"), c.problem);  // shown while typing
    Run("button ButtonSave\nwait 1f\n");
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(Text("UserName1"), c.stored);
    if (c.scene != "scene main menu") {
      EXPECT_EQ(h->LabelText("TextNameProblem"), c.problem);
    }
  }
}

// A name stored by an earlier version with a control character is not saved again as it is.
TEST_F(ProfileTest, AControlCharacterInTheNameIsRefused) {
  Prefs::SetString("UserName1", "Tab\there");
  Load("scene new county select");
  Run("button ButtonSave\nwait 1f\n");
  EXPECT_EQ(Scene(), "scene new county select");
  EXPECT_EQ(h->LabelText("TextNameProblem"), "A name cannot contain control characters");
}

}  // namespace
}  // namespace menu_test
