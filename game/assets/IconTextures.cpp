/*
 * Paints a white loudspeaker on a clear 128 x 128 texture and adds a cross or two sound arcs to
 * its right, depending on `muted`.
 */
#include "game/assets/IconTextures.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/assets/Painter.h"

namespace game::assets {

std::shared_ptr<ft::Texture> SoundIconTexture(bool muted) {
  // The clear background is white too, so that filtered edges don't pick up a dark fringe.
  auto t =
      NewTexture(muted ? "icon_sound_off" : "icon_sound_on", 128, 128, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  Painter p(*t);
  const glm::vec4 white(1.0f);
  // The speaker: a box and its cone, facing right.
  p.Rect(14.0f, 48.0f, 38.0f, 80.0f, white);
  const glm::vec2 cone[4] = {{36.0f, 48.0f}, {66.0f, 22.0f}, {66.0f, 106.0f}, {36.0f, 80.0f}};
  p.Polygon(cone, 4, white);
  if (muted) {
    p.Line({80.0f, 44.0f}, {114.0f, 84.0f}, 9.0f, white);
    p.Line({80.0f, 84.0f}, {114.0f, 44.0f}, 9.0f, white);
  } else {
    // Two arcs of sound, drawn as short segments.
    for (float radius : {22.0f, 42.0f}) {
      constexpr int kSteps = 8;
      for (int i = 0; i < kSteps; ++i) {
        // Each arc spans -0.8 to 0.8 radians in steps of 0.2: segment 0 runs from -0.8 to -0.6,
        // where segment 1 begins.
        const float a0 = -0.8f + 1.6f * static_cast<float>(i) / kSteps;
        const float a1 = -0.8f + 1.6f * static_cast<float>(i + 1) / kSteps;
        const glm::vec2 c(66.0f, 64.0f);
        p.Line(c + radius * glm::vec2(std::cos(a0), std::sin(a0)),
               c + radius * glm::vec2(std::cos(a1), std::sin(a1)), 7.0f, white);
      }
    }
  }
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

}  // namespace game::assets
