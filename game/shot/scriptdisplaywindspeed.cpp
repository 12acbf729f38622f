#include "game/shot/scriptdisplaywindspeed.h"

#include <charconv>
#include <cmath>
#include <cstring>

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
  auto* label = gameObject()->GetComponent<ft::Text>();
  if (!label) return;
  // The text is made again only for another wind (bit for bit); it is shown every frame.
  const float w = signals::kWindDirection.Get();
  if (!shown_ || std::memcmp(&w, &shownWind_, sizeof w) != 0) {
    shownText_ = WindText(w);
    shownWind_ = w;
    shown_ = true;
  }
  label->text = shownText_;
}

}  // namespace game
