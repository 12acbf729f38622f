// The interface pass draws labels, filled images, state tints and clipped scroll contents where
// their rect transforms put them (540 x 960 window: half the 1080 x 1920 reference).
#include "WindowFixture.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using ft::UiFactory;

bool Bright(glm::vec3 c) {
  return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
}
bool Red(glm::vec3 c) {
  return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}
bool Yellow(glm::vec3 c) {
  return c.r > 0.8f && c.g > 0.8f && c.b < 0.2f;
}
bool Blue(glm::vec3 c) {
  return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f;
}
bool Lit(glm::vec3 c) {
  return c.r + c.g + c.b > 0.3f;
}

// Fractions of the 540 x 960 window from pixel coordinates.
float X(float px) {
  return px / 540.0f;
}
float Y(float px) {
  return px / 960.0f;
}

// The rows (pixels from the bottom) holding any bright pixel between x0 and x1.
std::pair<int, int> InkRows(const Picture& p, int x0, int x1, int y0, int y1) {
  int lo = -1, hi = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Bright(p.At(x, y))) {
        if (lo < 0) lo = y;
        hi = y;
        break;
      }
  return {lo, hi};
}

class UiRendererTest : public WindowFixture {
 protected:
  ft::Transform* canvas_ = nullptr;
  void Build(std::function<void(ft::Scene&, ft::Transform*)> add) {
    LoadScene(std::string("ui ") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
              [add](ft::Scene& s) { add(s, &UiFactory::CreateCanvas(s, "Canvas")->transform()); });
    Frames(2);
  }
};

TEST_F(UiRendererTest, LabelsDrawInsideTheirRectAndWrapAtItsWidth) {
  Build([](ft::Scene& s, ft::Transform* c) {
    ft::Text* score = UiFactory::CreateText(s, "Score", c, {0, 600}, {800, 200}, "1-4 (7)");
    score->fontSize = 120;
    score->bold = true;
    score->alignment = ft::TextAnchor::MiddleCenter;
    ft::Text* line = UiFactory::CreateText(s, "Line", c, {-270, -300}, {200, 400}, "one two three four");
    line->wrap = false;
    ft::Text* wrapped = UiFactory::CreateText(s, "Wrapped", c, {270, -300}, {200, 400}, "one two three four");
    wrapped->wrap = true;
  });
  const Picture p = Grab();
  // Score: screen rect x 70..470, y 730..830, the text centred in it.
  const double ink = p.Share(X(70), Y(730), X(470), Y(830), Bright);
  EXPECT_GT(ink, 0.05);
  EXPECT_LT(ink, 0.6);
  EXPECT_GT(p.Share(X(170), Y(760), X(370), Y(800), Bright), ink);  // denser in the middle
  EXPECT_EQ(p.Share(0, Y(700), X(60), Y(860), Bright), 0.0);
  EXPECT_EQ(p.Share(X(480), Y(700), 1, Y(860), Bright), 0.0);
  // In rects 100 pixels wide (x 85..185 and 355..455, y 230..430): unwrapped text stays on one line
  // and runs past the rect; wrapped text takes several lines and stays inside.
  const auto one = InkRows(p, 0, 300, 200, 430);
  const auto many = InkRows(p, 300, 540, 200, 430);
  ASSERT_GE(one.first, 0);
  ASSERT_GE(many.first, 0);
  EXPECT_LT(one.second - one.first, 30);
  EXPECT_GT(many.second - many.first, 2 * (one.second - one.first));
  EXPECT_GT(one.second, 395);  // upper-left alignment: the first line at the rect's top (y 430)
  EXPECT_GT(p.Share(X(190), Y(395), X(300), Y(430), Bright), 0.0);
  EXPECT_EQ(p.Share(X(460), Y(200), 1, Y(430), Bright), 0.0);
}

TEST_F(UiRendererTest, FilledImagesShowOnlyTheirFillAmount) {
  Build([](ft::Scene& s, ft::Transform* c) {
    ft::Image* bar = UiFactory::CreateImage(s, "Bar", c, {-270, 0}, {400, 200});
    bar->color = {1, 0, 0, 1};
    bar->filled = true;
    bar->fillMethod = ft::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    ft::Image* dial = UiFactory::CreateImage(s, "Dial", c, {270, 0}, {400, 400});
    dial->color = {1, 1, 0, 1};
    dial->filled = true;
    dial->fillMethod = ft::FillMethod::Radial360;
    dial->fillOrigin = 2;  // top
    dial->fillAmount = 0.25f;
  });
  Picture p = Grab();
  // Bar: x 35..235, y 430..530; the left half only.
  EXPECT_GT(p.Share(X(38), Y(433), X(132), Y(527), Red), 0.99);
  EXPECT_EQ(p.Share(X(138), Y(433), X(232), Y(527), Red), 0.0);
  // Dial: x 305..505, y 380..580; a quarter turn clockwise from the top is the top-right quarter.
  EXPECT_GT(p.Share(X(408), Y(483), X(502), Y(577), Yellow), 0.99);
  EXPECT_EQ(p.Share(X(308), Y(483), X(402), Y(577), Yellow), 0.0);
  EXPECT_EQ(p.Share(X(308), Y(383), X(502), Y(477), Yellow), 0.0);

  // Five eighths: the top-right and bottom-right quarters and half the bottom-left one.
  engine_->scene().Find("Dial")->GetComponent<ft::Image>()->fillAmount = 0.625f;
  Frames(1);
  p = Grab();
  EXPECT_GT(p.Share(X(408), Y(383), X(502), Y(477), Yellow), 0.99);
  EXPECT_NEAR(p.Share(X(305), Y(380), X(405), Y(480), Yellow), 0.5, 0.03);
  EXPECT_EQ(p.Share(X(308), Y(483), X(402), Y(577), Yellow), 0.0);
}

TEST_F(UiRendererTest, AnImageBeforeTextWithNewGlyphsKeepsItsOwnTexture) {
  // Laying out text with glyphs not drawn before writes them into the font's texture; what was
  // waiting to be drawn with another texture must still be drawn with that one, in that very frame.
  LoadScene("ui new glyphs", [](ft::Scene& s) {
    ft::Transform* c = &UiFactory::CreateCanvas(s, "Canvas")->transform();
    UiFactory::CreateImage(s, "Bar", c, {-270, 0}, {400, 200})->color = {1, 0, 0, 1};
    UiFactory::CreateText(s, "Label", c, {270, 0}, {400, 200}, "12")->fontSize = 60;
  });
  const std::string texts[] = {"12", "345", "6789"};
  for (const std::string& text : texts) {
    engine_->scene().Find("Label")->GetComponent<ft::Text>()->text = text;
    Frames(1);
    const Picture p = Grab();
    EXPECT_GT(p.Share(X(38), Y(433), X(232), Y(527), Red), 0.99) << text;
  }
}

// A graphic turned about the screen's normal is drawn turned about its centre (the wind arrow).
TEST_F(UiRendererTest, ATurnedGraphicIsDrawnTurnedAboutItsCentre) {
  Build([](ft::Scene& s, ft::Transform* c) {
    UiFactory::CreateImage(s, "Bar", c, {0, 0}, {400, 80})->color = {1, 0, 0, 1};
  });
  // Lying: x 170..370, y 460..500.
  Picture p = Grab();
  EXPECT_GT(p.Share(X(173), Y(463), X(367), Y(497), Red), 0.99);
  engine_->scene().Find("Bar")->transform().SetEulerAngles({0, 0, 90});
  Frames(1);
  // Standing: x 250..290, y 380..580.
  p = Grab();
  EXPECT_GT(p.Share(X(253), Y(383), X(287), Y(577), Red), 0.99);
  EXPECT_EQ(p.Share(X(173), Y(463), X(240), Y(497), Red), 0.0);
  EXPECT_EQ(p.Share(X(300), Y(463), X(367), Y(497), Red), 0.0);
}

TEST_F(UiRendererTest, ButtonsShowTheirStateTint) {
  Build([](ft::Scene& s, ft::Transform* c) {
    ft::Button* b = UiFactory::CreateButton(s, "Off", c, {0, -800}, {400, 100}, "");
    b->interactable = false;
  });
  // Screen rect x 170..370, y 55..105: white at half alpha, tinted 0.78, over black.
  EXPECT_NEAR(Grab().At(200, 80).r, 0.78f * 0.5f, 0.03f);
  engine_->scene().Find("Off")->GetComponent<ft::Button>()->interactable = true;
  Frames(1);
  EXPECT_NEAR(Grab().At(200, 80).r, 1.0f, 0.02f);
}

TEST_F(UiRendererTest, AMaskedViewportClipsItsContent) {
  Build([](ft::Scene& s, ft::Transform* c) {
    ft::GameObject* viewport = UiFactory::CreateElement(s, "Viewport", c, {0, -500}, {400, 200});
    viewport->AddComponent<ft::RectMask2D>();
    ft::Image* content = UiFactory::CreateImage(s, "Content", &viewport->transform(), {0, 0}, {800, 400});
    content->color = {0, 0, 1, 1};
  });
  // Unclipped the content would cover x 70..470, y 130..330; the viewport is x 170..370, y 180..280.
  const Picture p = Grab();
  EXPECT_GT(p.Share(X(172), Y(182), X(368), Y(278), Blue), 0.99);
  EXPECT_EQ(p.Share(X(70), Y(130), X(168), Y(330), Lit), 0.0);
  EXPECT_EQ(p.Share(X(372), Y(130), X(470), Y(330), Lit), 0.0);
  EXPECT_EQ(p.Share(X(170), Y(282), X(370), Y(330), Lit), 0.0);
}

// The rightmost column (pixels) holding a bright pixel in the rows y0..y1; -1 for none.
int RightmostInk(const Picture& p, int y0, int y1) {
  for (int x = p.width - 1; x >= 0; --x)
    for (int y = y0; y < y1; ++y)
      if (Bright(p.At(x, y))) return x;
  return -1;
}

TEST_F(UiRendererTest, AFocusedFieldShowsABlinkingCaretAfterItsText) {
  Build([](ft::Scene& s, ft::Transform* c) {
    ft::Text* label = UiFactory::CreateText(s, "Field", c, {0, 0}, {600, 100}, "");
    label->fontSize = 60;
    ft::InputField* field = label->gameObject()->AddComponent<ft::InputField>();
    field->textComponent = label;
    field->text = "abc";
  });
  engine_->scene().FindObjectOfType<ft::InputField>()->ActivateInputField();
  Frames(1);  // real time 3/60 s: the caret's visible half second
  const Picture on = Grab();
  Frames(30);  // 33/60 s: hidden
  const Picture off = Grab();
  // The field spans y 455..505 on the screen; its text starts at x 120.
  const int withCaret = RightmostInk(on, 455, 505), without = RightmostInk(off, 455, 505);
  ASSERT_GT(without, 120);
  EXPECT_GT(withCaret, without);
  EXPECT_LT(withCaret, without + 8);
}

// FREETAKER_FONT picks the font file (a monospaced font draws "iiii" far wider than DejaVu Sans);
// a missing one leaves labels blank and says so in the debug log.
struct FontCase {
  const char* name;
  const char* path;               // null: the default font
  int minWidth, maxWidth;         // ink width of "iiii" in pixels; 0, 0: nothing drawn
  const char* setting = nullptr;  // the installation's "font" setting, if any
};

void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

class FontSettingTest : public UiRendererTest, public ::testing::WithParamInterface<FontCase> {
 protected:
  void SetUp() override {
    if (GetParam().path) setenv("FREETAKER_FONT", GetParam().path, 1);
    if (GetParam().setting) ft::Settings::Set("font", GetParam().setting);
    ft::Debug::Clear();
    UiRendererTest::SetUp();
  }
  void TearDown() override {
    UiRendererTest::TearDown();
    unsetenv("FREETAKER_FONT");
    ft::Settings::Set("font", "");
  }
};

TEST_P(FontSettingTest, TheSettingChoosesTheFont) {
  Build([](ft::Scene& s, ft::Transform* c) {
    UiFactory::CreateText(s, "Label", c, {0, 0}, {800, 200}, "iiii")->fontSize = 80;
  });
  const Picture p = Grab();
  int left = -1, right = -1;
  for (int x = 0; x < p.width; ++x)
    for (int y = 430; y < 530; ++y)
      if (Bright(p.At(x, y))) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  const int width = left < 0 ? 0 : right - left + 1;
  bool logged = false;
  for (const std::string& line : ft::Debug::Lines()) logged |= line.find("no font at") != std::string::npos;
  EXPECT_GE(width, GetParam().minWidth);
  EXPECT_LE(width, GetParam().maxWidth);
  EXPECT_EQ(logged, GetParam().maxWidth == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontSettingTest,
    ::testing::Values(FontCase{"Default", nullptr, 20, 60},
                      FontCase{"Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 70, 110},
                      FontCase{"Missing", "/nonexistent/missing-font.ttf", 0, 0},
                      // Files that are there but are no font count as missing, and say so.
                      FontCase{"NotAFont", "/etc/passwd", 0, 0}, FontCase{"AFolder", "/tmp", 0, 0},
                      FontCase{"BySetting", nullptr, 70, 110,
                               "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
