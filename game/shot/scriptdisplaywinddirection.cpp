#include "game/shot/scriptdisplaywinddirection.h"

#include "engine/scene/Transform.h"
#include "game/core/GameSignals.h"
#include "game/shot/scriptdisplaywindspeed.h"

namespace game {

void scriptdisplaywinddirection::Update() {
  // A still day reads 0 and shows the arrow of a positive wind.
  const float v = scriptdisplaywindspeed::WindValue(signals::kWindDirection.Get());
  transform().SetEulerAngles({0.0f, 0.0f, v < 0.0f ? 180.0f : 0.0f});
}

}  // namespace game
