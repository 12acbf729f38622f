// Typing into a text field: focus by tap, typed text, Backspace, caret, limits and end of edit.
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ft::test {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    Image* back = UiFactory::CreateImage(h.scene(), "Name", root(), {0, 200}, {600, 100});
    field = back->gameObject()->AddComponent<InputField>();
    field->textComponent =
        UiFactory::CreateText(h.scene(), "Text", &back->transform(), {0, 0}, {600, 100}, "");
    // The text and the placeholder cover the whole field and are drawn over its background. With
    // raycastTarget off a tap passes through them to the background image, which shares its object
    // with the InputField.
    field->textComponent->raycastTarget = false;
    placeholder =
        UiFactory::CreateText(h.scene(), "Placeholder", &back->transform(), {0, 0}, {600, 100}, "Name");
    placeholder->raycastTarget = false;
    field->placeholder = placeholder;
    // Both callbacks append, so the tests can check how often and in what order they fire as well
    // as the text they carry.
    field->onValueChanged.push_back([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.push_back([this](const std::string& t) { ends.push_back(t); });
  }
  // Only taps, without checking the result, so that a test can also use it on a field that must
  // refuse focus.
  void Focus() { h.Tap(Center(field)); }

  InputField* field = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingNeedsFocus) {
  h.Type("abc");
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(EventSystem::textInputWanted());
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(EventSystem::textInputWanted());
  // Four characters but five bytes in UTF-8, as the accented letter takes two. The whole string
  // arrives in one call and gives a single change notification.
  h.Type("Seán");
  EXPECT_EQ(field->text, "Seán");
  EXPECT_EQ(field->caretPosition(), 4) << "the caret counts characters, not bytes";
  EXPECT_EQ(field->textComponent->text, "Seán");
  EXPECT_FALSE(placeholder->enabled);
  EXPECT_EQ(changes, (std::vector<std::string>{"Seán"}));
}

TEST_F(InputFieldTest, BackspaceAndCaretEditInPlace) {
  Focus();
  h.Type("Cork");
  h.Key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "Cor");
  // With the caret shown as a bar, the steps run Cor|, C|or after two moves left, then Cl|or once
  // the letter is typed, which puts the caret at 2.
  h.Key(KeyCode::LeftArrow);
  h.Key(KeyCode::LeftArrow);
  h.Type("l");
  EXPECT_EQ(field->text, "Clor");
  EXPECT_EQ(field->caretPosition(), 2);
  h.Key(KeyCode::Backspace);
  h.Key(KeyCode::Backspace);
  h.Key(KeyCode::Backspace);  // nothing left before the caret
  EXPECT_EQ(field->text, "or");
  EXPECT_EQ(field->caretPosition(), 0);
  // The accented letter is two bytes long, so the text returns to "or" only if the backspace
  // removes a whole character. The caret is back at 0, and one step right then makes Backspace
  // delete the "o".
  h.Type("é\b");  // a backspace arriving as typed text works too
  EXPECT_EQ(field->text, "or");
  h.Key(KeyCode::RightArrow);
  h.Key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "r");
}

TEST_F(InputFieldTest, CharacterLimitAndContentType) {
  struct Case {
    InputContentType type;
    int limit;
    const char* typed;
    const char* expected;
  };
  // A limit of 0 means no limit, and limits count characters that were kept, not keys typed: the
  // last row filters down to abc9ZZZ and is then cut to six. In the integer row a minus sign is
  // accepted only at the start, so the second one is dropped with the letter.
  const Case cases[] = {
      {InputContentType::Standard, 5, "Kilkenny", "Kilke"},
      {InputContentType::Standard, 3, "ÁÉÍÓ", "ÁÉÍ"},
      {InputContentType::Standard, 0, "no limit at all", "no limit at all"},
      {InputContentType::Standard, 0, "tab\there", "tabhere"},
      {InputContentType::IntegerNumber, 0, "-12a-3", "-123"},
      {InputContentType::Alphanumeric, 6, "a b_c9!ZZZ", "abc9ZZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetText("");
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Ends the previous case's edit, so that the tap in Focus starts a new one under the type and
    // limit just set.
    EventSystem::SetSelected(nullptr);
    Focus();
    h.Type(c.typed);
    EXPECT_EQ(field->text, c.expected);
  }
  field->characterLimit = 2;
  field->SetText("Galway");
  EXPECT_EQ(field->text, "Ga") << "text set by code is cut to the limit too";
}

TEST_F(InputFieldTest, ReturnOrTapElsewhereEndsTheEdit) {
  Focus();
  h.Type("Mayo");
  h.Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(EventSystem::textInputWanted());
  EXPECT_EQ(ends, (std::vector<std::string>{"Mayo"}));
  h.Type("x");
  EXPECT_EQ(field->text, "Mayo") << "no typing after the edit ended";

  Focus();
  // Lands after "Mayo", as the second entry in `ends` shows, so focusing again leaves the caret at
  // the end of the existing text.
  h.Type("!");
  h.Tap({20, 20});  // empty space
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"Mayo", "Mayo!"}));
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoText) {
  field->interactable = false;
  Focus();
  h.Type("abc");
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(EventSystem::textInputWanted());
  field->interactable = true;
  Focus();
  // Set after the field has gained focus, so it is the read-only flag and not a missing focus that
  // has to stop the typing.
  field->readOnly = true;
  h.Type("abc");
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(EventSystem::textInputWanted());
}

}  // namespace
}  // namespace ft::test
