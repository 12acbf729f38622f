#include "game/scoring/script_manage_background_images.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameSignals.h"

namespace game {

void script_manage_background_images::Start() {
  if (!objBackground) return;
  auto* picture = objBackground->GetComponent<ft::RawImage>();
  const auto& texture = backTextureArray[IsHurling(signals::kHurlingOrFootball.Get()) ? 0 : 1];
  if (picture && texture) picture->texture = texture;
}

}  // namespace game
