/*
 * Sets a sport-dependent texture once at Start, through a static helper that takes its pictures
 * and object as arguments and so needs no instance.
 */
#include "game/scoring/script_manage_background_images.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameSignals.h"

namespace game {

void script_manage_background_images::Start() {
  ShowSportPicture(backTextureArray, objBackground.get());
}

void script_manage_background_images::ShowSportPicture(
    const std::array<std::shared_ptr<ft::Texture>, 2>& pictures, ft::GameObject* background) {
  if (!background) return;
  auto* picture = background->GetComponent<ft::RawImage>();
  const auto& texture = pictures[IsHurling(signals::kHurlingOrFootball.Get()) ? 0 : 1];
  // Without a texture for the sport, the image keeps the picture it had instead of losing it to a
  // null one.
  if (picture && texture) picture->texture = texture;
}

}  // namespace game
