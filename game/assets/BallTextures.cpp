#include "game/assets/BallTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/assets/Painter.h"
#include "game/assets/Palette.h"

namespace game::assets {

namespace {

constexpr float kPi = glm::pi<float>();

// Texture row of the seam at texture column u (0..1).
float SeamV(float u) {
  return 0.5f + kSliotarSeamAmplitude * std::sin(2.0f * glm::two_pi<float>() * u) / kPi;
}

// Clears everything outside the disc so that an icon is round.
void MaskToDisc(ft::Texture& t, glm::vec2 centre, float radius) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) - radius;
      const float keep = std::clamp(0.5f - d, 0.0f, 1.0f);
      glm::vec4 c = t.GetPixel(x, y);
      c.a *= keep;
      t.SetPixel(x, y, c);
    }
}

// Darkens towards the lower right so that a flat disc reads as a lit sphere.
void ShadeDisc(Painter& p, glm::vec2 centre, float radius, const glm::vec4& base) {
  p.Shade([&](glm::vec2, int x, int y) {
    const glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) - centre) / radius;
    const float lit = std::clamp(1.05f - 0.35f * glm::length(d - glm::vec2(-0.35f, 0.35f)), 0.55f, 1.0f);
    return glm::vec4(glm::vec3(base) * lit, 1.0f);
  });
}

}  // namespace

std::shared_ptr<ft::Texture> SliotarTexture() {
  auto t = NewTexture("sliotar", 256, 128);
  Painter p(*t);
  const float H = float(t->height());
  p.Shade([&](glm::vec2 uv, int, int) {
    // Leather grain plus the raised seam band, a little darker.
    const float grain = 0.97f + 0.03f * std::sin(uv.x * 173.0f) * std::sin(uv.y * 91.0f);
    const float d = std::abs(uv.y - SeamV(uv.x)) * H;
    const float band = std::clamp(1.0f - d / 4.0f, 0.0f, 1.0f);
    return glm::vec4(glm::vec3(palette::kLeather) * grain * (1.0f - 0.12f * band), 1.0f);
  });
  // Stitches across the seam.
  for (int i = 0; i < 64; ++i) {
    const float u = (i + 0.5f) / 64.0f;
    const float x = u * t->width(), y = SeamV(u) * H;
    p.Line({x - 1.5f, y - 3.0f}, {x + 1.5f, y + 3.0f}, 1.2f, palette::kStitch);
  }
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> FootballTexture() {
  auto t = NewTexture("football", 256, 128);
  Painter p(*t);
  constexpr int kAround = 6;
  const std::array<glm::vec4, 2> accents{glm::vec4(0.80f, 0.14f, 0.18f, 1.0f),
                                         glm::vec4(0.10f, 0.22f, 0.50f, 1.0f)};
  p.Shade([&](glm::vec2 uv, int, int) {
    // Panels: six around each hemisphere, the northern row turned half a panel; seams wave a little.
    const bool north = uv.y > 0.5f + 0.03f * std::sin(uv.x * glm::two_pi<float>() * kAround);
    const float around = uv.x * kAround + (north ? 0.5f : 0.0f) + 0.08f * std::sin(uv.y * 2.0f * kPi);
    const int panel = int(std::floor(around)) % kAround;
    const float edge = std::min(around - std::floor(around), std::ceil(around) - around);
    const float toEquator = std::abs(uv.y - 0.5f);
    // Plain leather panels; every third carries a coloured stripe down its middle.
    glm::vec4 c = palette::kLeather;
    if (panel % 3 == 1 && edge > 0.38f) c = accents[(panel / 3 + (north ? 1 : 0)) % 2];
    if (edge < 0.025f || toEquator < 0.008f) c = glm::vec4(0.25f, 0.25f, 0.27f, 1.0f);
    return c;
  });
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> WindArrowTexture() {
  auto t = NewTexture("wind_arrow", 128, 64, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  Painter p(*t);
  const glm::vec4 white(1.0f);
  p.Rect(8.0f, 24.0f, 84.0f, 40.0f, white);  // the shaft
  const glm::vec2 head[3] = {{76.0f, 6.0f}, {122.0f, 32.0f}, {76.0f, 58.0f}};
  p.Polygon(head, 3, white);
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> BallIconTexture(bool hurling) {
  auto t = NewTexture(hurling ? "icon_sliotar" : "icon_football", 64, 64);
  Painter p(*t);
  const glm::vec2 c(32.0f, 32.0f);
  const float r = 29.0f;
  ShadeDisc(p, c, r, palette::kLeather);
  if (hurling) {
    // The ridge seen from the side: two facing arcs, stitched.
    for (float s : {-1.0f, 1.0f}) {
      const glm::vec2 centre = c + glm::vec2(s * 38.0f, 0.0f);
      p.Ring(centre, 26.0f, 3.5f, palette::Scaled(palette::kLeather, 0.8f));
      for (int i = -5; i <= 5; ++i) {
        const float a = (s > 0 ? kPi : 0.0f) + i * 0.16f;
        const glm::vec2 q = centre + 26.0f * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 n = glm::normalize(q - centre);
        p.Line(q - n * 2.5f, q + n * 2.5f, 1.3f, palette::kStitch);
      }
    }
  } else {
    // A dark pentagon in the middle and panel seams running out to the rim.
    std::array<glm::vec2, 5> pent;
    for (int i = 0; i < 5; ++i) {
      const float a = glm::half_pi<float>() + i * glm::two_pi<float>() / 5.0f;
      pent[i] = c + 10.0f * glm::vec2(std::cos(a), std::sin(a));
    }
    p.Polygon(pent.data(), 5, glm::vec4(0.13f, 0.13f, 0.15f, 1.0f));
    for (int i = 0; i < 5; ++i) {
      const glm::vec2 out = c + (pent[i] - c) * 3.2f;
      p.Line(pent[i], out, 2.0f, glm::vec4(0.25f, 0.25f, 0.28f, 1.0f));
      const float a = glm::half_pi<float>() + (i + 0.5f) * glm::two_pi<float>() / 5.0f;
      p.Circle(c + 27.0f * glm::vec2(std::cos(a), std::sin(a)), 7.0f, glm::vec4(0.13f, 0.13f, 0.15f, 1.0f));
    }
  }
  p.Ring(c, r - 0.5f, 1.5f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
  MaskToDisc(*t, c, r);
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

}  // namespace game::assets
