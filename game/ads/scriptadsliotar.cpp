/*
 * Picks the picture once, at start: index 0 for hurling, 1 otherwise; without a RawImage nothing
 * is set.
 */
#include "game/ads/scriptadsliotar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameSignals.h"

namespace game {

void scriptadsliotar::Start() {
  if (auto* image = gameObject()->GetComponent<ft::RawImage>())
    image->texture = hurlingFootballImageArray[IsHurling(signals::kHurlingOrFootball.Get()) ? 0 : 1];
}

}  // namespace game
