// Layout from the 1080 x 1920 reference to the screen, anchors, and the draw list the renderer uses.
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace ft::test {
namespace {

struct ScreenCase {
  int width, height;
  float scale;
};

class CanvasScaleTest : public testing::TestWithParam<ScreenCase> {};

// A shrinking canvas keeps the whole reference rectangle on screens narrower or wider than it.
TEST(CanvasShrink, TheReferenceRectangleFitsEveryScreen) {
  for (ScreenCase sc :
       {ScreenCase{540, 960, 0.5f}, {450, 1000, 450.0f / 1080}, {1920, 1080, 1080.0f / 1920}}) {
    EngineConfig cfg;
    cfg.screenWidth = sc.width;
    cfg.screenHeight = sc.height;
    Harness h(cfg);
    Canvas* canvas = UiFactory::CreateCanvas(h.scene(), "Canvas");
    canvas->shrinkToFit = true;
    EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-4) << sc.width << "x" << sc.height;
    // An element at the reference's left edge stays on the screen.
    Image* edge = UiFactory::CreateImage(h.scene(), "Edge", &canvas->transform(), {-490, 0}, {100, 100});
    EXPECT_GE(edge->gameObject()->GetComponent<RectTransform>()->ScreenRect().x, -0.01f);
  }
}

// A button placed in reference pixels lands at the scaled spot and takes taps there only.
TEST_P(CanvasScaleTest, ButtonScalesWithTheScreen) {
  const ScreenCase sc = GetParam();
  EngineConfig cfg;
  cfg.screenWidth = sc.width;
  cfg.screenHeight = sc.height;
  Harness h(cfg);
  EventSystem::Reset();
  Canvas* canvas = UiFactory::CreateCanvas(h.scene(), "Canvas");
  EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-4);
  int clicks = 0;
  Button* b = UiFactory::CreateButton(h.scene(), "B", &canvas->transform(), {200, -300}, {300, 150}, "B");
  b->AddListener([&] { ++clicks; });
  const Rect r = b->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  const float cx = sc.width / 2.0f + 200 * sc.scale, cy = sc.height / 2.0f - 300 * sc.scale;
  EXPECT_NEAR(r.center().x, cx, 0.01);
  EXPECT_NEAR(r.center().y, cy, 0.01);
  EXPECT_NEAR(r.width, 300 * sc.scale, 0.01);
  EXPECT_NEAR(r.height, 150 * sc.scale, 0.01);

  h.Tap({cx + 160 * sc.scale, cy});  // just right of the button
  EXPECT_EQ(clicks, 0);
  h.Tap({cx + 140 * sc.scale, cy + 70 * sc.scale});  // near its top right corner
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         testing::Values(ScreenCase{540, 960, 0.5f}, ScreenCase{1080, 1920, 1.0f},
                                         ScreenCase{720, 1280, 2.0f / 3.0f},
                                         // wider than the reference: height decides (match 1)
                                         ScreenCase{1200, 1600, 1600.0f / 1920.0f}));

class LayoutTest : public UiFixture {
 protected:
  LayoutTest() : UiFixture(540, 960) {}
};

TEST_F(LayoutTest, AnchorsStretchAndPin) {
  // A bar stretched along the top edge, 100 reference pixels high, inset 20 on each side.
  GameObject* bar = UiFactory::CreateElement(h.scene(), "Bar", root(), {0, 0}, {-40, 100});
  auto* rt = bar->GetComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  EXPECT_EQ(rt->ScreenRect(), (Rect{10, 910, 520, 50}));
  // A child pinned to the bar's bottom-left corner.
  GameObject* icon = UiFactory::CreateElement(h.scene(), "Icon", &bar->transform(), {10, 10}, {40, 40});
  auto* irt = icon->GetComponent<RectTransform>();
  irt->anchorMin = irt->anchorMax = irt->pivot = {0, 0};
  EXPECT_EQ(irt->ScreenRect(), (Rect{15, 915, 20, 20}));
}

TEST_F(LayoutTest, DrawListOrdersCanvasesAndChildrenAndClips) {
  Canvas* front = UiFactory::CreateCanvas(h.scene(), "Front", 10);
  Image* overlay = UiFactory::CreateImage(h.scene(), "Overlay", &front->transform(), {0, 0}, {100, 100});
  Image* back = UiFactory::CreateImage(h.scene(), "Back", root(), {0, 0}, {1080, 1920});
  Image* viewport = UiFactory::CreateImage(h.scene(), "Viewport", &back->transform(), {0, 0}, {400, 400});
  viewport->gameObject()->AddComponent<RectMask2D>();
  Text* inside =
      UiFactory::CreateText(h.scene(), "Inside", &viewport->transform(), {0, 300}, {400, 400}, "x");
  Image* hidden = UiFactory::CreateImage(h.scene(), "Hidden", root(), {0, 0}, {10, 10});
  hidden->enabled = false;

  const auto list = UiRaycaster::DrawList(h.scene());
  std::vector<const Graphic*> order;
  for (const auto& item : list) order.push_back(item.graphic);
  EXPECT_EQ(order, (std::vector<const Graphic*>{back, viewport, inside, overlay}));
  EXPECT_FALSE(list[1].clipped) << "a mask clips what is below it, not itself";
  ASSERT_TRUE(list[2].clipped);
  EXPECT_EQ(list[2].clip, (Rect{170, 380, 200, 200}));
  EXPECT_FLOAT_EQ(list[2].scale, 0.5f);

  // Touches follow the clip: the part of the text outside the viewport does not catch them.
  EXPECT_EQ(UiRaycaster::Raycast(list, {270, 570}), inside);
  EXPECT_EQ(UiRaycaster::Raycast(list, {270, 620}), back);
  EXPECT_EQ(UiRaycaster::Raycast(list, {270, 480}), overlay);
}

TEST_F(LayoutTest, PressedAndDisabledButtonsAreTinted) {
  int clicks = 0;
  Button* b = CountingButton("B", {0, 0}, {200, 200}, clicks);
  b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
  auto colorOf = [&] {
    for (const auto& item : UiRaycaster::DrawList(h.scene()))
      if (item.graphic == b->targetGraphic) return item.color;
    return glm::vec4(-1);
  };
  EXPECT_EQ(colorOf(), glm::vec4(1.0f));
  h.Press(Center(b));
  EXPECT_EQ(colorOf(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  h.Release();
  b->interactable = false;
  EXPECT_EQ(colorOf(), b->colors.disabledColor);
}

TEST_F(LayoutTest, SliderFollowsTheFinger) {
  GameObject* o = UiFactory::CreateImage(h.scene(), "Slider", root(), {0, 0}, {800, 80})->gameObject();
  Slider* s = o->AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->AddListener([&](float v) { seen.push_back(v); });
  const Rect r = o->GetComponent<RectTransform>()->ScreenRect();  // x 70..470 at half scale
  h.Swipe({r.x + 0.3f * r.width, r.center().y}, {r.x + 2.0f * r.width, r.center().y}, 0.1);
  EXPECT_EQ(s->value, 10) << "clamped at the end";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 3) << "the press sets the value";
  EXPECT_EQ(seen.back(), 10);
}

}  // namespace
}  // namespace ft::test
