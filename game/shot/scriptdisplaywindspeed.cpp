#include "game/shot/scriptdisplaywindspeed.h"

#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"

namespace game {

float scriptdisplaywindspeed::WindValue(float w) {
  // std::nearbyint rounds halves to even under the default rounding mode.
  return std::nearbyint(w * 100.0f) / 10.0f;
}

std::string scriptdisplaywindspeed::WindText(float w) {
  const float v = std::fabs(WindValue(w));  // fabs also turns -0 into 0
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr) + kUnit;
}

void scriptdisplaywindspeed::Update() {
  if (auto* label = gameObject()->GetComponent<ft::Text>())
    label->text = WindText(signals::kWindDirection.Get());
}

}  // namespace game
