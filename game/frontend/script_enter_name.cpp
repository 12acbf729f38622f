/*
 * Fills the input with the stored name, then checks the text whenever it changes.
 */
#include "game/frontend/script_enter_name.h"

#include <optional>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/NameRules.h"

namespace game {

void script_enter_name::Start() {
  playerName = menu::kUserName1.Get();
  if (!inputField) return;
  inputField->text = playerName;
  // The handler holds its own copy of the reference, and a name without a problem clears the
  // message.
  inputField->onValueChanged.push_back([problem = txtProblem](const std::string& name) {
    if (problem) problem->text = menu::NameProblem(name).value_or("");
  });
}

}  // namespace game
