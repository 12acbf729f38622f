/*
 * Draws a county's flag and jersey from its table colours. Both functions look the county up first
 * and return null for a bad index, then paint in layers from the ground colour to the edge lines,
 * so later shapes cover earlier ones. The texture names are built from the county id in the same
 * form as the catalogue's keys.
 */
#include "game/assets/CountyTextures.h"

#include <array>
#include <cmath>
#include <string>

#include "game/assets/Counties.h"
#include "game/assets/Painter.h"

namespace game::assets {

std::shared_ptr<ft::Texture> CountyFlagTexture(int index) {
  const County* county = CountyAt(index);
  if (!county) return nullptr;
  const std::string name = "flag_" + std::string(county->id);
  auto t = NewTexture(name.c_str(), 96, 64);
  Painter p(*t);
  const int n = county->colourCount;
  p.Shade([&](glm::vec2 uv, int, int) {
    // Three colours split the width: uv.x = 0.5 gives int(1.5) = 1, the middle band, and the min
    // keeps uv.x = 1 from reaching band 3. Two colours split the height, with the first on top.
    const int band = n >= 3 ? std::min(2, int(uv.x * 3.0f)) : (uv.y >= 0.5f ? 0 : 1);
    // The factor stays between 0.86 and 1.0, so the ripple only darkens and cannot push a colour
    // above its table value.
    const float ripple = 0.93f + 0.07f * std::sin(uv.x * 9.0f + uv.y * 2.0f);
    return glm::vec4(glm::vec3(county->Colour(band)) * ripple, 1.0f);
  });
  // A thin dark edge keeps white flags visible on light backgrounds.
  const glm::vec4 edge(0.0f, 0.0f, 0.0f, 0.35f);
  p.Rect(0, 0, 96, 1, edge);
  p.Rect(0, 63, 96, 64, edge);
  // The side strips skip the first and last rows, which the strips above already cover;
  // overlapping them would darken the corners twice.
  p.Rect(0, 1, 1, 63, edge);
  p.Rect(95, 1, 96, 63, edge);
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> CountyJerseyTexture(int index) {
  const County* county = CountyAt(index);
  if (!county) return nullptr;
  const std::string name = "jersey_" + std::string(county->id);
  auto t = NewTexture(name.c_str(), 64, 64);
  Painter p(*t);
  // The last point repeats the first so that the outline loop can walk neighbouring pairs and
  // close the shape. The fill below leaves the repeat out.
  static constexpr std::array<glm::vec2, 14> kShirt{{{18, 4},
                                                     {46, 4},
                                                     {46, 38},
                                                     {53, 33},
                                                     {61, 45},
                                                     {47, 57},
                                                     {39, 58},
                                                     {32, 53},
                                                     {25, 58},
                                                     {17, 57},
                                                     {3, 45},
                                                     {11, 33},
                                                     {18, 38},
                                                     {18, 4}}};
  const glm::vec4 body = county->Colour(0), second = county->Colour(1);
  const glm::vec4 trim = county->colourCount >= 3 ? county->Colour(2) : second;
  p.Polygon(kShirt.data(), int(kShirt.size()) - 1, body);
  p.Rect(18, 22, 46, 31, second);          // chest hoop
  p.Line({53, 33}, {61, 45}, 4.0f, trim);  // right cuff
  p.Line({11, 33}, {3, 45}, 4.0f, trim);   // left cuff
  p.Line({39, 58}, {32, 53}, 3.0f, trim);  // collar
  p.Line({32, 53}, {25, 58}, 3.0f, trim);
  const glm::vec4 outline(0.0f, 0.0f, 0.0f, 0.55f);
  // Drawn after the hoop and trim so that it covers their edges.
  for (size_t i = 0; i + 1 < kShirt.size(); ++i) p.Line(kShirt[i], kShirt[i + 1], 1.2f, outline);
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

}  // namespace game::assets
