#include "game/assets/PitchTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/assets/BallTextures.h"
#include "game/assets/Counties.h"
#include "game/assets/Painter.h"
#include "game/assets/Palette.h"
#include "game/assets/Rng.h"

namespace game::assets {

std::shared_ptr<ft::Texture> GrassTexture(uint64_t seed) {
  auto t = NewTexture("grass", 128, 128);
  Rng rng(seed);
  Painter p(*t);
  p.Shade([&](glm::vec2 uv, int, int) {
    const glm::vec4 base = uv.y < 0.5f ? palette::kGrassLight : palette::kGrassDark;
    // Fine blades: per-pixel brightness jitter, slightly stronger in green.
    const float n = rng.Signed();
    return glm::vec4(glm::vec3(base) * (1.0f + 0.06f * n) + glm::vec3(0.0f, 0.015f * n, 0.0f), 1.0f);
  });
  // Soften the stripe edges so the mower's turn is not a hard line.
  for (int x = 0; x < t->width(); ++x)
    for (int y : {63, 64, 127, 0}) {
      const glm::vec4 mid = (palette::kGrassLight + palette::kGrassDark) * 0.5f;
      p.Blend(x, y, mid, 0.5f);
    }
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> NetTexture() {
  auto t = NewTexture("net", 32, 32);
  Painter p(*t);
  const glm::vec4 cord = palette::kNetCord;
  p.Rect(0, 0, 32, 4, cord);
  p.Rect(0, 0, 4, 32, cord);
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> HoardingTexture(int design, bool hurling) {
  design = ((design % kHoardingDesignCount) + kHoardingDesignCount) % kHoardingDesignCount;
  struct Scheme {
    uint32_t bg, a, b;
  };
  static constexpr std::array<Scheme, kHoardingDesignCount> kSchemes{{
      {0x0E3B7D, 0xF5C400, 0xFFFFFF},  // navy with gold sweep
      {0xD2232A, 0xFFFFFF, 0x7A1F33},  // red chevrons
      {0x0B7A3B, 0xFFFFFF, 0x9ED36A},  // green waves
      {0x111111, 0xF2A900, 0x5A5A5A},  // black and amber blocks
      {0xF47B20, 0x13294B, 0xFFFFFF},  // orange with navy discs
      {0x7BB8E6, 0x13294B, 0xFFFFFF},  // sky blue diagonal stripes
  }};
  const Scheme& s = kSchemes[design];
  const glm::vec4 bg = Rgb(s.bg), a = Rgb(s.a), b = Rgb(s.b);
  auto t = NewTexture("hoarding", 256, 64, bg);
  Painter p(*t);
  const float W = 256, H = 64;
  switch (design) {
    case 0:  // a bright sweep across the board and a thin rule under it
      for (int i = 0; i < 3; ++i)
        p.Line({-10.0f, 8.0f + i * 6}, {W + 10, 40.0f + i * 6}, 3.0f, i == 1 ? b : a);
      p.Rect(0, 2, W, 5, a);
      break;
    case 1:  // chevrons pointing right
      for (float x = -40; x < W + 40; x += 36) {
        p.Line({x, 8}, {x + 16, H / 2}, 7, a);
        p.Line({x + 16, H / 2}, {x, H - 8}, 7, a);
      }
      p.Rect(0, 0, W, 4, b);
      p.Rect(0, H - 4, W, H, b);
      break;
    case 2:  // rolling waves
      for (int band = 0; band < 3; ++band)
        for (float x = 0; x < W; x += 1.0f) {
          const float y = 14 + band * 16 + 5 * std::sin(x * 0.06f + band);
          p.Circle({x, y}, 2.2f, band == 1 ? b : a);
        }
      break;
    case 3:  // offset blocks
      for (int col = 0; col < 8; ++col) {
        const float x = col * 32.0f;
        p.Rect(x + 3, (col % 2) ? 6 : 30, x + 29, (col % 2) ? 34 : 58, col % 3 == 0 ? b : a);
      }
      break;
    case 4:  // discs on a band
      p.Rect(0, H / 2 - 8, W, H / 2 + 8, b);
      for (float x = 20; x < W; x += 44) p.Circle({x, H / 2}, 17, a);
      break;
    default:  // diagonal stripes
      for (float x = -H; x < W + H; x += 24) p.Line({x, 0}, {x + H, H}, 8, (int(x) / 24) % 2 ? a : b);
      p.Rect(0, 0, W, 6, a);
      break;
  }
  // The emblem on a white disc near the right end.
  const auto icon = BallIconTexture(hurling);
  const float ex = W - 34, ey = H / 2, er = 24;
  p.Circle({ex, ey}, er + 3, glm::vec4(1.0f));
  for (int y = int(ey - er); y < int(ey + er); ++y)
    for (int x = int(ex - er); x < int(ex + er); ++x) {
      const int ix = int((x - (ex - er)) / (2 * er) * icon->width()),
                iy = int((y - (ey - er)) / (2 * er) * icon->height());
      const glm::vec4 c = icon->GetPixel(ix, iy);
      p.Blend(x, y, glm::vec4(glm::vec3(c), 1.0f), c.a);
    }
  // A frame darkens the edges like the board's rim.
  p.Rect(0, 0, W, 2, glm::vec4(0, 0, 0, 0.5f));
  p.Rect(0, H - 2, W, H, glm::vec4(0, 0, 0, 0.5f));
  t->name = "hoarding_" + std::to_string(design) + (hurling ? "_hurling" : "_football");
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> HoardingAtlas(bool hurling) {
  static_assert(kHoardingDesignCount <= kHoardingAtlasBands);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  for (int d = 0; d < kHoardingAtlasBands; ++d) {
    // Bands past the last design repeat it: never sampled.
    const auto design = HoardingTexture(std::min(d, kHoardingDesignCount - 1), hurling);
    width = design->width();
    const int rows = design->height(), pad = rows / 2;
    const size_t rowBytes = size_t(width) * 4;
    // Half a design's height of its own wrapped rows below and above it: filtering across the
    // board's top and bottom edges reads the same texels as from the design alone, and so do its mip
    // levels while the padding lasts (down to a few rows).
    for (int r = -pad; r < rows + pad; ++r) {
      const auto row = design->pixels().begin() + ptrdiff_t(size_t((r + rows) % rows) * rowBytes);
      rgba.insert(rgba.end(), row, row + ptrdiff_t(rowBytes));
    }
    height += rows + 2 * pad;
  }
  auto t = ft::Texture::FromPixels(width, height, std::move(rgba));
  t->name = std::string("hoardings") + (hurling ? "_hurling" : "_football");
  return t;
}

glm::vec2 HoardingAtlasUv(int design, glm::vec2 uv) {
  design = ((design % kHoardingDesignCount) + kHoardingDesignCount) % kHoardingDesignCount;
  // Each band is twice a design's height, the design in its middle half.
  return {uv.x, (float(design) + 0.25f + 0.5f * uv.y) / float(kHoardingAtlasBands)};
}

std::shared_ptr<ft::Texture> SkyTexture() {
  auto t = NewTexture("sky", 4, 256);
  Painter p(*t);
  p.Shade([](glm::vec2 uv, int, int) {
    const float k = std::pow(uv.y, 0.6f);
    return glm::mix(palette::kSkyHorizon, palette::kSkyZenith, k);
  });
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> CloudTexture(uint64_t seed) {
  auto t = NewTexture("clouds", 256, 128);
  Rng rng(seed);
  struct Puff {
    glm::vec2 c;
    float r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 14; ++i) {
    const float x = rng.Range(0.15f, 0.85f), r = rng.Range(0.08f, 0.16f);
    // Bigger puffs towards the middle, resting on a flat base.
    puffs.push_back({{x, 0.3f + r * rng.Range(0.4f, 1.0f)}, r * (1.2f - std::abs(x - 0.5f))});
  }
  Painter p(*t);
  p.Shade([&](glm::vec2 uv, int, int) {
    float density = 0.0f;
    for (const Puff& f : puffs) {
      const glm::vec2 d = (uv - f.c) / glm::vec2(f.r * 0.5f, f.r);
      density += std::exp(-glm::dot(d, d));
    }
    const float a =
        std::clamp((density - 0.35f) * 1.6f, 0.0f, 1.0f) * std::clamp((uv.y - 0.2f) * 8.0f, 0.0f, 1.0f);
    // Grey undersides, white tops.
    const float shade = 0.82f + 0.18f * std::clamp((uv.y - 0.25f) * 3.0f, 0.0f, 1.0f);
    return glm::vec4(glm::vec3(shade, shade, std::min(1.0f, shade + 0.03f)), a * 0.92f);
  });
  t->wrapMode = ft::WrapMode2D::Clamp;
  // The banks are seen larger than the picture: deeper levels would serve only a tiny window, and
  // their blur would spread the clouds past kCloudShownUv.
  t->maxMipLevel = 1;
  t->Apply();
  return t;
}

std::shared_ptr<ft::Texture> CrowdTexture(uint64_t seed) {
  auto t = NewTexture("crowd", 256, 128, palette::kStandSeat);
  Painter p(*t);
  Rng rng(seed);
  const auto& counties = Counties();
  // Rows of seats with a supporter in most of them, their colours from a few counties.
  for (int row = 0; row < 16; ++row) {
    const float y = row * 8.0f;
    p.Rect(0, y, 256, y + 1.5f, palette::kStandStep);
    for (int seat = 0; seat < 42; ++seat) {
      if (rng.Uniform() < 0.12f) continue;
      const float x = seat * 6.1f + (row % 2) * 3.0f + rng.Range(-0.8f, 0.8f);
      const County& c = counties[rng.Next() % kCountyCount];
      const glm::vec4 shirt = palette::Scaled(c.Colour(int(rng.Next() % 2)), rng.Range(0.8f, 1.0f));
      p.Rect(x, y + 2, x + 4.2f, y + 5.5f, shirt);
      p.Circle({x + 2.1f, y + 6.5f}, 1.4f, palette::Scaled(palette::kSkin, rng.Range(0.75f, 1.0f)));
    }
  }
  t->Apply();
  return t;
}

}  // namespace game::assets
