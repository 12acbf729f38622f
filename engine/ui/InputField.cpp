/*
 * Edits a UTF-8 string at a caret counted in characters, while focus decides whether typed input
 * is taken. Being selected or pressed gives focus; Return, deselection or losing interactability
 * ends it and runs onEndEdit. OnUpdateSelected applies a frame's input through Insert and
 * Backspace, then notifies and refreshes the display. After Return the field can stay selected
 * without focus, and a new press focuses it again.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace ft {

void InputField::SetText(const std::string& t) {
  std::string cut = characterLimit > 0 ? utf8::Prefix(t, characterLimit) : t;
  if (cut == text) return;
  text = std::move(cut);
  // The new text may be shorter: a caret at 5 moves to 3 for "abc".
  SetCaretPosition(caret_);
  Notify(onValueChanged);
  SyncDisplay();
}

int InputField::caretPosition() const {
  return std::clamp(caret_, 0, utf8::Length(text));
}
void InputField::SetCaretPosition(int characters) {
  caret_ = std::clamp(characters, 0, utf8::Length(text));
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = utf8::Length(text);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before notifying, so a listener that ends the edit again returns at the check above.
  focused_ = false;
  Notify(onEndEdit);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

bool InputField::Accepts(char32_t c, int at) const {
  // Refuses control characters, delete, values beyond the Unicode range and surrogates, whatever
  // the content type.
  if (c < 0x20 || c == 0x7f || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return false;
  switch (contentType) {
    case InputContentType::Standard:
      return true;
    case InputContentType::IntegerNumber:
      return (c >= '0' && c <= '9') || (c == '-' && at == 0 && text.find('-') == std::string::npos);
    case InputContentType::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

bool InputField::Insert(char32_t c) {
  const int at = caretPosition();
  if (characterLimit > 0 && utf8::Length(text) >= characterLimit) return false;
  if (!Accepts(c, at)) return false;
  // The caret counts characters but insert needs bytes: in "éa", where é takes two bytes, caret 1
  // is byte 2.
  text.insert(utf8::ByteOffset(text, at), utf8::Encode(c));
  caret_ = at + 1;
  return true;
}

bool InputField::Backspace() {
  const int at = caretPosition();
  if (at == 0) return false;
  const size_t from = utf8::ByteOffset(text, at - 1);
  text.erase(from, utf8::ByteOffset(text, at) - from);
  caret_ = at - 1;
  return true;
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  bool changed = false;
  bool submit = false;
  if (!readOnly) {
    for (char32_t c : utf8::Decode(Input::inputString())) {
      // The edit is called on the left of each ||, so it still runs once changed is true.
      if (c == '\b')
        changed = Backspace() || changed;
      else if (c == '\n' || c == '\r')
        submit = true;
      else
        changed = Insert(c) || changed;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) changed = Backspace() || changed;
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caretPosition() - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caretPosition() + 1);
  // One notification covers all of the frame's edits, and it comes before the onEndEdit that a
  // Return in the same frame causes.
  if (changed) {
    Notify(onValueChanged);
    SyncDisplay();
  }
  if (submit || Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Notify(std::vector<std::function<void(const std::string&)>>& listeners) {
  const auto copy = listeners;  // a listener may change the list
  // Every listener gets this same string, even if an earlier one calls SetText.
  const std::string value = text;
  for (const auto& fn : copy)
    if (fn) fn(value);
}

void InputField::SyncDisplay() {
  if (textComponent) textComponent->text = text;
  if (placeholder) placeholder->enabled = text.empty();
}

}  // namespace ft
