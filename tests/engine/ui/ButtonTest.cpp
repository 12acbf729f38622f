// Taps and drags on buttons: what clicks, what does not, and which of overlapping elements gets it.
#include "UiFixture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ft::test {
namespace {

class ButtonTest : public UiFixture {};

TEST_F(ButtonTest, TapClicksOnceAndDragOffDoesNot) {
  int clicks = 0;
  Button* b = CountingButton("Play", {0, 0}, {400, 200}, clicks);
  const Vector2 c = Center(b);
  h.Press(c);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(clicks, 0) << "a click needs the finger to come up";
  h.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->pressed());
  h.Frames(5);
  EXPECT_EQ(clicks, 1) << "one tap, one click";

  h.Swipe(c, c + Vector2(0, 600), 0.2);
  EXPECT_EQ(clicks, 1) << "a drag that ends off the button does not click";

  h.Swipe(c, c + Vector2(60, 20), 0.2);
  EXPECT_EQ(clicks, 2) << "moving about on the button still clicks";

  h.Swipe(c + Vector2(0, 600), c, 0.2);
  EXPECT_EQ(clicks, 2) << "a finger that went down elsewhere does not click";
}

TEST_F(ButtonTest, CanceledTouchDoesNotClick) {
  int clicks = 0;
  Button* b = CountingButton("Play", {0, 0}, {400, 200}, clicks);
  h.Press(Center(b));
  // The cancel goes to the input directly, so a frame has to run before the button can be seen to
  // let go.
  h.input().Cancel(0);
  h.Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->pressed());
}

TEST_F(ButtonTest, ButtonsThatCannotBeOperatedIgnoreTaps) {
  struct Case {
    const char* what;
    std::function<void(Button*)> disable;
    // Whether Click() called from code is refused as well; it returns true when the click went
    // through.
    bool directClickRefused;
  };
  const Case cases[] = {
      {"not interactable", [](Button* b) { b->interactable = false; }, true},
      {"inactive object", [](Button* b) { b->gameObject()->SetActive(false); }, true},
      {"inactive parent", [](Button* b) { b->transform().parent()->gameObject()->SetActive(false); }, true},
      {"component disabled", [](Button* b) { b->enabled = false; }, true},
      // A hidden canvas takes no touches, but code may still click its buttons.
      {"canvas disabled", [this](Button*) { canvas->enabled = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The canvas belongs to the fixture and is shared by the cases, unlike the panel, which is
    // made anew and destroyed each time.
    canvas->enabled = true;
    int clicks = 0;
    // The panel gives the button a parent of its own, which one case can switch off without
    // touching the canvas, and destroying it at the end clears the button away too.
    GameObject* panel = UiFactory::CreateElement(h.scene(), "Panel", root(), {0, 0}, {1080, 1920});
    Button* b = CountingButton("Go", {0, 0}, {400, 200}, clicks, &panel->transform());
    // Taken while the button is still usable, so the tap lands where it stood before it was
    // disabled.
    const Vector2 at = Center(b);
    c.disable(b);
    h.Tap(at);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->Click(), !c.directClickRefused);
    EXPECT_EQ(clicks, c.directClickRefused ? 0 : 1);
    h.scene().Destroy(panel);
    h.Frames(1);
  }
}

TEST_F(ButtonTest, ActionAddedDuringClickRunsFromTheNextClick) {
  int first = 0, second = 0;
  Button* b = CountingButton("Go", {0, 0}, {400, 200}, first);
  // The outer action adds another one on each click. The first tap adds one that does not run yet;
  // the second tap runs that one and adds another that waits in turn, so `second` is 1 after two
  // taps, not 2.
  b->AddListener([&] { b->AddListener([&] { ++second; }); });
  h.Tap(Center(b));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  h.Tap(Center(b));
  EXPECT_EQ(second, 1);
}

// Two buttons on the same spot in two canvases: the canvas with the higher sorting order gets the
// tap, whichever was created first; ties go to the later canvas (drawn last, on top).
TEST_F(ButtonTest, OverlappingCanvasesRouteToTheTopOne) {
  struct Case {
    int firstOrder, secondOrder;
    bool firstWins;
  };
  for (const Case& c : {Case{5, 1, true}, Case{1, 5, false}, Case{2, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.firstOrder << " vs " << c.secondOrder);
    Canvas* a = UiFactory::CreateCanvas(h.scene(), "A", c.firstOrder);
    Canvas* b = UiFactory::CreateCanvas(h.scene(), "B", c.secondOrder);
    int clicksA = 0, clicksB = 0;
    // A's button spans x from -200 to 200 and B's from -100 to 300. They share -100 to 200, so a
    // tap 50 right of A's center is inside both and one 180 left of it is inside A's alone.
    Button* ba = CountingButton("BA", {0, 0}, {400, 200}, clicksA, &a->transform());
    CountingButton("BB", {100, 0}, {400, 200}, clicksB, &b->transform());
    h.Tap(Center(ba) + Vector2(50, 0));  // inside both
    EXPECT_EQ(clicksA, c.firstWins ? 1 : 0);
    EXPECT_EQ(clicksB, c.firstWins ? 0 : 1);
    // A gets this tap even when B's canvas is on top: a higher canvas takes touches where it has a
    // graphic, not over the whole screen.
    h.Tap(Center(ba) - Vector2(180, 0));  // only inside A's button
    EXPECT_EQ(clicksA, c.firstWins ? 2 : 1);
    h.scene().Destroy(a->gameObject());
    h.scene().Destroy(b->gameObject());
    h.Frames(1);
  }
}

TEST_F(ButtonTest, TopGraphicBlocksUnlessItIgnoresTouches) {
  int below = 0, above = 0;
  Button* b = CountingButton("Below", {0, 0}, {400, 200}, below);
  Button* top = CountingButton("Above", {0, 0}, {400, 200}, above);  // later sibling: drawn on top
  top->interactable = false;
  h.Tap(Center(b));
  EXPECT_EQ(below, 0) << "a non-interactable button still covers the one below";
  EXPECT_EQ(above, 0);

  // The button's image and its child texts each catch touches on their own, so any one left as a
  // raycast target would still block the button below.
  Image* label = top->gameObject()->GetComponent<Image>();
  label->raycastTarget = false;
  for (Text* t : top->gameObject()->GetComponentsInChildren<Text>()) t->raycastTarget = false;
  h.Tap(Center(b));
  EXPECT_EQ(below, 1) << "graphics that are not raycast targets let touches through";
}

TEST_F(ButtonTest, ChildGraphicReachesItsButton) {
  int clicks = 0;
  Button* b = CountingButton("Play", {0, 0}, {400, 200}, clicks);
  Text* label = b->gameObject()->GetComponentInChildren<Text>();
  label->raycastTarget = true;  // the label covers the button and catches the touch
  h.Tap(Center(b));
  EXPECT_EQ(clicks, 1);
  // Asked after the tap has ended: the answer for a finger outlasts its release and changes with
  // the next touch, as the tap on the empty corner shows.
  EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
  h.Tap({10, 10});
  EXPECT_FALSE(EventSystem::IsPointerOverUi(0));
}

TEST_F(ButtonTest, HarnessPressButtonClicksActiveInteractableButtonsOnly) {
  int clicks = 0;
  Button* b = CountingButton("Play", {0, 0}, {400, 200}, clicks);
  EXPECT_TRUE(h.PressButton("Play"));
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  // False covers both a button that refuses the click and a name that matches none, so a caller
  // cannot tell the two apart from the result.
  EXPECT_FALSE(h.PressButton("Play"));
  EXPECT_FALSE(h.PressButton("Nothing"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TwoFingersClickTwoButtons) {
  int left = 0, right = 0;
  Button* l = CountingButton("L", {-300, 0}, {300, 200}, left);
  Button* r = CountingButton("R", {300, 0}, {300, 200}, right);
  // Both fingers go down before the same frame and come up in the opposite order. Each press must
  // be remembered per finger: a single shared one would lose the left button or click it when
  // finger 1 is lifted.
  h.input().Press(0, Center(l));
  h.input().Press(1, Center(r));
  h.Frames(1);
  h.input().Release(1);
  h.Frames(1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  h.input().Release(0);
  h.Frames(1);
  EXPECT_EQ(left, 1);
}

TEST_F(ButtonTest, FingerDownAgainWithoutUpReleasesTheFirstPress) {
  int first = 0, second = 0;
  Button* a = CountingButton("A", {-300, 0}, {300, 200}, first);
  Button* b = CountingButton("B", {300, 0}, {300, 200}, second);
  h.Press(Center(a));  // the backend lost this finger's release
  // The same finger goes down a second time. The press on the first button must be dropped without
  // counting as a click, or it would stay pressed for good.
  h.Press(Center(b));
  EXPECT_FALSE(a->pressed());
  EXPECT_TRUE(b->pressed());
  h.Release();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, TapsWorkWhileTheGameIsFrozen) {
  int clicks = 0;
  Button* resume = CountingButton("Resume", {0, 0}, {400, 200}, clicks);
  resume->AddListener([] { Time::SetTimeScale(1.0f); });
  // Touch handling must not depend on scaled time: at scale 0 the button that sets the scale back
  // to 1 would otherwise never get its click, and the game could not be resumed.
  Time::SetTimeScale(0.0f);
  h.Tap(Center(resume));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ft::test
