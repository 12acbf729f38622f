/*
 * Sets the county texture once at Start, then turns the wind value into a sideways cloth
 * acceleration every frame.
 */
#include "game/officials/script_flag.h"

#include <cmath>

#include "engine/render/Cloth.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"

namespace game {

// For example, 0.234 gives 23.4, rounds to 23 and returns 2.3; 0.125 gives 12.5, rounds to the
// even 12 and returns 1.2.
float script_flag::WindTenths(float windDirection) {
  // std::nearbyint rounds halves to even under the default rounding mode.
  return std::nearbyint(100.0f * windDirection) / 10.0f;
}

void script_flag::Start() {
  const int county = signals::kCountyInt.Get();
  if (county < 0 || county >= static_cast<int>(flagTextureArray.size())) return;  // the scene's texture stays
  if (auto* renderer = gameObject()->GetComponent<ft::MeshRenderer>())
    if (ft::Material* material = renderer->material()) material->mainTexture = flagTextureArray[county];
}

void script_flag::Update() {
  currentWind = WindTenths(signals::kWindDirection.Get());
  // The push is along x only, and its sign follows the wind: 2.3 tenths gives 4.6.
  if (auto* cloth = gameObject()->GetComponent<ft::Cloth>())
    cloth->externalAcceleration = {2.0f * currentWind, 0.0f, 0.0f};
}

}  // namespace game
