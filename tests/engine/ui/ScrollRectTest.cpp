// Dragging a scroll view: the content follows the finger within its limits, clips to the viewport,
// and buttons inside click on a tap but not on a drag.
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ft::test {
namespace {

class ScrollRectTest : public UiFixture {
 protected:
  // The viewport covers x 140 to 940 and y 460 to 1460. The content is pinned to its top edge and
  // is 3000 high, which leaves 2000 pixels to scroll. Row i is centred 100 + 200 * i below the
  // content's top, so the 15 rows fill it exactly. Inertia is off so that positions are exact as
  // soon as the finger lifts.
  ScrollRectTest() {
    Image* view = UiFactory::CreateImage(h.scene(), "Scroll View", root(), {0, 0}, {800, 1000});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    GameObject* content =
        UiFactory::CreateElement(h.scene(), "Content", &view->transform(), {0, 0}, {0, 3000});
    auto* rt = content->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    scroll->content = rt;
    for (int i = 0; i < 15; ++i) {
      Button* b = CountingButton("Row " + std::to_string(i), {0, -100.0f - 200.0f * i}, {700, 180}, clicks[i],
                                 &content->transform());
      auto* brt = b->gameObject()->GetComponent<RectTransform>();
      // CountingButton places the row relative to its parent's centre; anchoring it to the top
      // edge makes the negative offset count down from there.
      brt->anchorMin = brt->anchorMax = {0.5f, 1};
      rows.push_back(b);
    }
    viewRect = view->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  }
  float ContentTop() { return scroll->content->ScreenRect().max().y; }

  ScrollRect* scroll = nullptr;
  std::vector<Button*> rows;
  // The row listeners hold references into this array, so it must not become a container that can
  // move its elements.
  int clicks[15] = {};
  Rect viewRect;
};

TEST_F(ScrollRectTest, StartsAtTheTopAndDragMovesContent) {
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  std::vector<Vector2> seen;
  scroll->onValueChanged.push_back([&](Vector2 p) { seen.push_back(p); });
  const Vector2 from = Center(rows[1]);
  h.Press(from);
  h.Move(from + Vector2(0, 6));  // under the drag threshold: nothing moves yet
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y);
  // Ends 40 pixels to the side and 600 up. The content must move by the full 600, so the threshold
  // delays the start of the drag but is not subtracted from it. The finger finishes at y 1760,
  // above the viewport, and the drag carries on there.
  for (int i = 1; i <= 10; ++i) h.Move(from + Vector2(4.0f * i, 60.0f * i));
  h.Release();
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y + 600)
      << "the content follows the finger from where it went down";
  EXPECT_FLOAT_EQ(scroll->content->ScreenRect().x, viewRect.x) << "horizontal scrolling is off";
  EXPECT_FALSE(seen.empty());
  for (int c : clicks) EXPECT_EQ(c, 0) << "a drag that starts on a row does not click it";
}

TEST_F(ScrollRectTest, ContentStaysWithinItsLimits) {
  const Vector2 c = viewRect.center();
  h.Swipe(c, c - Vector2(0, 800), 0.2);  // pulling down at the top
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y);
  // Four swipes of 850 pixels ask for 3400, well over the 2000 available, so the content has to
  // stop at its lower limit. Each one starts and ends inside the viewport.
  for (int i = 0; i < 4; ++i) h.Swipe(c - Vector2(0, 400), c + Vector2(0, 450), 0.2);
  EXPECT_FLOAT_EQ(scroll->content->ScreenRect().y, viewRect.y) << "the bottom edge stops at the viewport's";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  // Position 1 is the top and 0 the bottom, so 0.5 moves the content by half of the 2000-pixel
  // range.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y + 1000.0f);

  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->movementType = ScrollMovement::Unrestricted;
  h.Swipe(c, c - Vector2(0, 800), 0.2);
  EXPECT_FLOAT_EQ(ContentTop(), viewRect.max().y - 800) << "unrestricted content follows past the edge";
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportAreClippedForTouches) {
  // Row 6 spans 1200..1380 below the content top: outside the 1000-pixel viewport.
  const Vector2 row6 = Center(rows[6]);
  // The centre of row 6 lies 1300 below the content's top, at y 160, while the viewport ends at
  // 460.
  ASSERT_LT(row6.y, viewRect.y);
  const Graphic* hit = UiRaycaster::Raycast(h.scene(), row6);
  EXPECT_NE(hit, rows[6]->targetGraphic);
  h.Tap(row6);
  EXPECT_EQ(clicks[6], 0);
  // At the bottom the content's top is at y 3460. Row 6 is then centred at 2160, above the
  // viewport, and row 12 at 960, in its middle.
  scroll->SetVerticalNormalizedPosition(0.0f);
  h.Tap(Center(rows[6]));
  h.Tap(Center(rows[12]));
  EXPECT_EQ(clicks[6], 0) << "scrolled out at the top";
  EXPECT_EQ(clicks[12], 1);
}

TEST_F(ScrollRectTest, InertiaGlidesAndStops) {
  scroll->inertia = true;
  const Vector2 c = viewRect.center();
  // 300 pixels in 0.2 seconds is about 1500 pixels a second, and 1700 pixels of range are left for
  // the glide.
  h.Swipe(c, c + Vector2(0, 300), 0.2);
  const float afterDrag = ContentTop();
  h.Frames(10);
  const float gliding = ContentTop();
  EXPECT_GT(gliding, afterDrag + 20.0f) << "keeps moving after the finger lifts";
  h.Seconds(10);
  EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
  const float rest = ContentTop();
  h.Frames(10);
  EXPECT_FLOAT_EQ(ContentTop(), rest);
  // A press alone must neither restart the glide nor shift content that has come to rest.
  h.Press(c);
  EXPECT_FLOAT_EQ(ContentTop(), rest);
  h.Release();
}

// Rows created at run time under a layout group: stacked, the content grows, and the list can be
// scrolled to its last row.
TEST_F(ScrollRectTest, LayoutGroupStacksRowsAndGrowsTheContent) {
  GameObject* content = scroll->content->gameObject();
  // Loops over a copy of the child list, so destroying rows cannot disturb the iteration. The
  // pointers in `rows` must not be used after this.
  for (Transform* row : std::vector<Transform*>(content->transform().children()))
    h.scene().Destroy(row->gameObject());
  h.Frames(1);
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->paddingTop = 20;
  // Sized in full before the buttons are made, because each listener keeps a reference to its
  // element and a growing vector could move them.
  std::vector<int> rowClicks(20, 0);
  std::vector<Button*> made;
  for (int i = 0; i < 20; ++i)
    made.push_back(CountingButton("Row", {0, 0}, {0, 140}, rowClicks[i], &content->transform()));
  made[3]->gameObject()->SetActive(false);  // inactive rows take no room
  h.Frames(1);
  // Top padding of 20, 19 active rows of 140 and the 18 gaps between them come to 2860.
  EXPECT_FLOAT_EQ(scroll->content->sizeDelta.y, 20 + 19 * 140 + 18 * 10);
  const Rect r0 = made[0]->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  const Rect r4 = made[4]->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(r0.max().y, viewRect.max().y - 20);
  EXPECT_FLOAT_EQ(r0.width, viewRect.width) << "rows stretch across the content";
  // Rows 0, 1 and 2 lie above it, each taking 140 plus a gap of 10, so row 4 starts 450 below row
  // 0.
  EXPECT_FLOAT_EQ(r4.max().y, r0.max().y - 3 * 150) << "row 4 follows row 2";
  scroll->SetNormalizedPosition({0.0f, 0.0f});
  const Rect last = made[19]->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(last.y, viewRect.y) << "scrolled to the bottom, the last row rests on the viewport's edge";
  h.Tap(last.center());
  EXPECT_EQ(rowClicks[19], 1);
}

}  // namespace
}  // namespace ft::test
