// Choosing from a dropdown by taps: the list opens on top, an option chooses and closes, a tap
// outside closes without a change, and a long list scrolls.
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace ft::test {
namespace {

class DropdownTest : public UiFixture {
 protected:
  // At the default 1080 x 1920 the canvas scale is 1, so positions are plain offsets from the
  // screen centre (540, 960): the dropdown covers y 1310 to 1410 and the button below it y 1110 to
  // 1210.
  DropdownTest() {
    Image* back = UiFactory::CreateImage(h.scene(), "Sport", root(), {0, 400}, {600, 100});
    dd = back->gameObject()->AddComponent<Dropdown>();
    dd->captionText = UiFactory::CreateText(h.scene(), "Label", &back->transform(), {0, 0}, {600, 100}, "");
    dd->AddOptions({"Hurling", "Football", "Camogie"});
    dd->onValueChanged.push_back([this](int v) { chosen.push_back(v); });
    // A button under where the list opens: the list must cover it.
    under = CountingButton("Under", {0, 200}, {600, 100}, underClicks);
  }
  // Screen centre of option `i` of the open list.
  Vector2 Item(int i) {
    // The checks use EXPECT because gtest's ASSERT macros only compile in functions that return
    // void. A missing list or row therefore marks the test failed and yields (-1, -1), a point off
    // the screen.
    GameObject* list = dd->list();
    EXPECT_NE(list, nullptr);
    Transform* t = list ? list->transform().Find("Item " + std::to_string(i)) : nullptr;
    EXPECT_NE(t, nullptr);
    return t ? t->gameObject()->GetComponent<RectTransform>()->ScreenRect().center() : Vector2(-1);
  }

  Dropdown* dd = nullptr;
  Button* under = nullptr;
  int underClicks = 0;
  std::vector<int> chosen;
};

TEST_F(DropdownTest, TapOptionChoosesAndCloses) {
  EXPECT_EQ(dd->captionText->text, "Hurling");
  h.Tap(Center(dd));
  ASSERT_TRUE(dd->isExpanded());
  const Vector2 football = Item(1);
  EXPECT_NEAR(football.y, Center(under).y, 1.0f) << "the second option opens over the button below";
  h.Tap(football);
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value, 1);
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_EQ(underClicks, 0) << "the list covers what is under it";
  // Choosing closes the dropdown at once, but the caption and the removal of the list object are
  // checked only after a frame has run.
  h.Frames(1);
  EXPECT_EQ(dd->captionText->text, "Football");
  EXPECT_EQ(h.scene().Find("Dropdown List", true), nullptr) << "the list is gone after the frame";

  h.Tap(Center(dd));
  h.Tap(Item(1));
  EXPECT_EQ(chosen, (std::vector<int>{1})) << "choosing the same option again does not notify";
}

TEST_F(DropdownTest, TapOutsideClosesUnchanged) {
  h.Tap(Center(dd));
  ASSERT_TRUE(dd->isExpanded());
  // The point misses both the list and the button, which spans x 240 to 840, so this tap tests
  // closing and nothing else.
  h.Tap({30, 30});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(underClicks, 0);
  h.Tap(Center(under));
  EXPECT_EQ(underClicks, 1) << "with the list closed the button works again";
}

TEST_F(DropdownTest, SetValueClampsAndNotifiesOnChange) {
  // Three options give a valid range of 0 to 2, so 7 becomes 2 and -3 becomes 0. Listeners receive
  // the clamped value, not the requested one.
  dd->SetValue(7);
  EXPECT_EQ(dd->value, 2);
  dd->SetValue(-3);
  EXPECT_EQ(dd->value, 0);
  // Value and caption change, but `chosen` keeps just the results of the two calls above.
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
  EXPECT_EQ(dd->captionText->text, "Football");
  dd->interactable = false;
  h.Tap(Center(dd));
  EXPECT_FALSE(dd->isExpanded());
}

TEST_F(DropdownTest, LongListScrollsToReachLaterOptions) {
  dd->ClearOptions();
  std::vector<std::string> counties;
  for (int i = 0; i < 32; ++i) counties.push_back("County " + std::to_string(i));
  dd->AddOptions(counties);
  h.Tap(Center(dd));
  ASSERT_TRUE(dd->isExpanded());
  const Rect view = dd->list()->GetComponent<RectTransform>()->ScreenRect();
  // Screen pixels can be compared with maxListHeight directly because the canvas scale is 1 here.
  EXPECT_FLOAT_EQ(view.height, dd->maxListHeight);
  // Item looks rows up by name and ignores clipping, so it also returns a position for a row that
  // is scrolled out of view.
  const Vector2 hidden = Item(10);
  EXPECT_LT(hidden.y, view.y) << "option 10 starts below the visible part";
  h.Tap(hidden);
  EXPECT_FALSE(dd->isExpanded()) << "a tap below the list lands on the blocker and closes it";
  EXPECT_TRUE(chosen.empty());

  h.Tap(Center(dd));
  ASSERT_TRUE(dd->isExpanded());
  const Vector2 start = Item(2);
  h.Swipe(start, start + Vector2(0, 500), 0.25);
  EXPECT_TRUE(chosen.empty()) << "a drag that starts on an option scrolls and does not choose";
  h.Seconds(6);  // let the glide settle
  ScrollRect* scroll = dd->list()->GetComponent<ScrollRect>();
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
  // Picks the topmost row whose centre is more than 60 pixels from both edges of the view, so the
  // tap cannot fall on a clipped part. If no row fits, -1 remains and the assertion below fails.
  int visible = -1;
  for (int i = 0; i < 32 && visible < 0; ++i)
    if (Item(i).y < view.y + view.height - 60 && Item(i).y > view.y + 60) visible = i;
  ASSERT_GE(visible, 5) << "later options have scrolled into view";
  h.Tap(Item(visible));
  EXPECT_EQ(chosen, (std::vector<int>{visible}));
  EXPECT_EQ(dd->value, visible);
}

TEST_F(DropdownTest, OpensUpwardsNearTheBottomAndEscapesMasks) {
  // The dropdown inside a masked panel near the bottom of the screen.
  Image* panel = UiFactory::CreateImage(h.scene(), "Panel", root(), {0, -800}, {800, 300});
  panel->gameObject()->AddComponent<RectMask2D>();
  dd->transform().SetParent(&panel->transform(), false);
  dd->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  // Option 0 is tapped further down, and choosing the current value does not notify, so the value
  // has to start elsewhere for `chosen` to receive the 0.
  dd->SetValueWithoutNotify(1);
  // The panel covers y 10 to 310 and the box sits in its middle at 110 to 210. Only 110 pixels
  // remain under it, so the list is expected to start at 210 and grow upwards.
  const Rect box = dd->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  h.Tap(box.center());
  ASSERT_TRUE(dd->isExpanded());
  const Rect list = dd->list()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(list.y, box.max().y) << "the list sits on top of the dropdown";
  const Vector2 first = Item(0);
  EXPECT_GT(first.y, panel->gameObject()->GetComponent<RectTransform>()->ScreenRect().max().y)
      << "the first option is outside the panel's mask";
  h.Tap(first);
  EXPECT_EQ(chosen, std::vector<int>{0}) << "and still takes taps there";
}

}  // namespace
}  // namespace ft::test
