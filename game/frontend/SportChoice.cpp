/*
 * Stores the sport chosen by either of two buttons and recolours both from the stored value, so
 * the highlight follows the store on start and after each choice.
 */
#include "game/frontend/SportChoice.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frontend/MenuSignals.h"

namespace game {

void SportChoice::Awake() {
  RegisterOperation("ChooseHurling", [this] {
    menu::kSport.Set(modes::kHurling);
    Show();
  });
  RegisterOperation("ChooseFootball", [this] {
    menu::kSport.Set(modes::kFootball);
    Show();
  });
}

void SportChoice::Show() {
  // Indexes match the order of the buttons array; whatever is not hurling highlights football.
  const int chosen = menu::SportIsHurling() ? 0 : 1;
  for (int i = 0; i < 2; ++i)
    if (buttons[i])
      // The chosen sport's button at full strength, the other faded.
      buttons[i]->colors.normalColor = i == chosen ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.55f, 0.6f, 0.8f);
}

}  // namespace game
