// Elements whose wired parts (tinted graphic, scroll content, field text, caption) are destroyed at run
// time keep working without them instead of touching freed objects.
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace ft::test {
namespace {

class WiredPartsTest : public UiFixture {};

TEST_F(WiredPartsTest, DestroyedPartsAreLetGo) {
  int clicks = 0;
  Button* button = CountingButton("Play", {0, 600}, {600, 150}, clicks);
  Image* tint = UiFactory::CreateImage(h.scene(), "Tint", &button->transform(), {0, 0}, {100, 100});
  // Moves the tint from the button's own graphic to a child, so that destroying the child leaves a
  // graphic to fall back on.
  button->targetGraphic = tint;

  Image* view = UiFactory::CreateImage(h.scene(), "View", root(), {0, 0}, {600, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  GameObject* content =
      UiFactory::CreateElement(h.scene(), "Content", &view->transform(), {0, 0}, {600, 900});
  scroll->content = content->GetComponent<RectTransform>();

  Image* nameBack = UiFactory::CreateImage(h.scene(), "Name", root(), {0, -400}, {600, 100});
  auto* field = nameBack->gameObject()->AddComponent<InputField>();
  field->textComponent =
      UiFactory::CreateText(h.scene(), "Text", &nameBack->transform(), {0, 0}, {600, 100}, "");
  field->placeholder =
      UiFactory::CreateText(h.scene(), "Hint", &nameBack->transform(), {0, 0}, {600, 100}, "Name");
  field->textComponent->raycastTarget = field->placeholder->raycastTarget = false;

  Image* sportBack = UiFactory::CreateImage(h.scene(), "Sport", root(), {0, -700}, {600, 100});
  auto* dd = sportBack->gameObject()->AddComponent<Dropdown>();
  dd->captionText =
      UiFactory::CreateText(h.scene(), "Caption", &sportBack->transform(), {0, 0}, {600, 100}, "");
  dd->AddOptions({"Hurling", "Football"});
  // Lets the elements run with all their parts in place before any of them is taken away.
  h.Frames(2);

  // The braced list is built in full before the loop starts, so each pointer is read while its
  // part still exists. Its type is spelled out because the parts have different classes and share
  // only the Component base.
  for (Component* part :
       std::initializer_list<Component*>{tint, scroll->content.get(), field->textComponent.get(),
                                         field->placeholder.get(), dd->captionText.get()})
    h.scene().Destroy(part->gameObject());
  // Gives the destruction time to take effect and the elements a chance to update without their
  // parts.
  h.Frames(2);

  EXPECT_EQ(button->tintedGraphic(), button->gameObject()->GetComponent<Graphic>())
      << "the button's own graphic takes the tint";
  h.Tap(Center(button));
  EXPECT_EQ(clicks, 1);
  // The drag covers 200 pixels in five steps, far enough to count as a scroll if there were
  // content to move.
  const Vector2 from = Center(scroll);
  h.Press(from);
  for (int i = 1; i <= 5; ++i) h.Move(from + Vector2(0, 40.0f * i));
  h.Release();
  EXPECT_EQ(scroll->normalizedPosition(), Vector2(0.0f)) << "no content: nothing to scroll";
  h.Tap(Center(field));
  // The field keeps its own text, so typing still works with no Text component to show it in.
  h.Type("Seán");
  EXPECT_EQ(field->text, "Seán");
  dd->SetValue(1);
  EXPECT_EQ(dd->value, 1);
  h.Frames(2);
  // Building the draw list walks the scene once more, after the parts have gone and each element
  // has been used.
  EXPECT_FALSE(UiRaycaster::DrawList(h.scene()).empty());
}

}  // namespace
}  // namespace ft::test
