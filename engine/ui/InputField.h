#pragma once
// A one-line text field. A press selects and focuses it; while focused it takes the frame's typed
// text (Input::inputString()), Backspace deletes before the caret, Left/Right move the caret and
// Return ends the edit. The window backend starts its text input while EventSystem::textInputWanted().
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace ft {

class Text;

enum class InputContentType { Standard, IntegerNumber, Alphanumeric };

class InputField : public Selectable {
 public:
  // UTF-8. Assigning it directly does not notify; the caret is kept inside it.
  std::string text;
  int characterLimit = 0;  // characters (code points); 0: no limit
  InputContentType contentType = InputContentType::Standard;
  bool readOnly = false;
  Ref<Text> textComponent;   // shows `text` (kept in step every frame)
  Ref<Graphic> placeholder;  // shown while `text` is empty
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;

  // Sets the text (cut to the limit) and notifies onValueChanged when it changed.
  void SetText(const std::string& t);
  bool isFocused() const { return focused_; }
  // Caret as a character index, 0..length.
  int caretPosition() const;
  void SetCaretPosition(int characters);
  void ActivateInputField();
  // Ends the edit (onEndEdit runs when the field was focused).
  void DeactivateInputField();

  void OnPointerDown(const PointerEvent& e) override {
    Selectable::OnPointerDown(e);
    ActivateInputField();
  }
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;
  void Update() override { SyncDisplay(); }

 private:
  bool Accepts(char32_t c, int atCharacter) const;
  bool Insert(char32_t c);
  bool Backspace();
  void Notify(std::vector<std::function<void(const std::string&)>>& listeners);
  void SyncDisplay();

  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace ft
