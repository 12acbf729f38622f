/*
 * Picks one of two materials at Start; a later change of sport does not alter it.
 */
#include "game/officials/script_advertising_hoarding.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"
#include "game/core/PrefKeys.h"

namespace game {

void script_advertising_hoarding::Start() {
  auto* renderer = gameObject()->GetComponent<ft::MeshRenderer>();
  if (!renderer) return;
  // Anything IsHurling does not accept gets the football artwork.
  renderer->SetMaterial(hoardingMaterialArray[IsHurling(signals::kHurlingOrFootball.Get()) ? 0 : 1]);
}

}  // namespace game
