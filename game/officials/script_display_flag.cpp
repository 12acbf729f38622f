/*
 * Copies the chosen county's texture into the holder's picture component once, at Start.
 */
#include "game/officials/script_display_flag.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameSignals.h"

namespace game {

void script_display_flag::Start() {
  ft::GameObject* holder = objImgFlag.get();
  const int county = signals::kCountyInt.Get();
  // With 32 textures, counties 0 to 31 pass; -1 and 32 leave the picture alone.
  if (!holder || county < 0 || county >= static_cast<int>(objCountyColours.size())) return;
  if (auto* raw = holder->GetComponent<ft::RawImage>()) raw->texture = objCountyColours[county];
  if (auto* image = holder->GetComponent<ft::Image>()) image->sprite = objCountyColours[county];
}

}  // namespace game
