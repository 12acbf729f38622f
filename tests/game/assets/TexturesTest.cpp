/*
 * Reads back the pixels of the catalogue's textures and checks colour, transparency and layout.
 * Row 0 is the bottom of an image, so larger y values lie higher up. Areas are averaged through
 * Mean, which takes fractions of the size and so works at any resolution, while the jersey and
 * icon tests read fixed pixels and depend on the image size. The cloud and hoarding tests guard
 * margins that keep filtered sampling from picking up unwanted texels.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Debug.h"
#include "engine/render/MipChain.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/assets/PitchTextures.h"

namespace game::assets {
namespace {

// Mean colour of a rectangle of pixels given as fractions of the texture [x0, x1) x [y0, y1).
glm::vec4 Mean(const ft::Texture& t, float x0, float y0, float x1, float y1) {
  // The edges are cut to whole pixels: 0.1 to 0.9 of a width of 64 covers pixels 6 to 56. An area
  // too small to hold a pixel gives zero instead of dividing by zero.
  glm::vec4 sum(0.0f);
  int n = 0;
  for (int y = int(y0 * t.height()); y < int(y1 * t.height()); ++y)
    for (int x = int(x0 * t.width()); x < int(x1 * t.width()); ++x, ++n) sum += t.GetPixel(x, y);
  return n ? sum / float(n) : sum;
}
glm::vec4 Mean(const ft::Texture& t) {
  return Mean(t, 0, 0, 1, 1);
}

TEST(Textures, EveryNamedTextureExistsIsNonEmptyAndNotBlank) {
  const auto names = TextureNames();
  EXPECT_GE(names.size(), 8u + 12u + 64u);
  for (const std::string& name : names) {
    auto t = Texture(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_GT(t->width(), 1) << name;
    EXPECT_GT(t->height(), 1) << name;
    // Four bytes per pixel; the width is widened first so that the product is not computed in int.
    EXPECT_EQ(t->pixels().size(), size_t(t->width()) * t->height() * 4) << name;
    EXPECT_GT(Mean(*t).a, 0.05f) << name << " is fully transparent";
  }
}

TEST(Textures, CachedByNameAndUnknownNamesGiveNullWithALogLine) {
  EXPECT_EQ(Texture("grass"), Texture("grass"));
  // The log is emptied first so that the line found below can only come from this lookup.
  ft::Debug::Clear();
  EXPECT_EQ(Texture("no such texture"), nullptr);
  ASSERT_FALSE(ft::Debug::Lines().empty());
  EXPECT_NE(ft::Debug::Lines().back().find("no such texture"), std::string::npos);
}

TEST(Textures, GrassIsGreenInTwoMownStripes) {
  const auto& t = *Texture("grass");
  // The lower half is the light stripe and the upper half the dark one. The areas stop 0.05 short
  // of the borders, where the stripes could mix.
  const glm::vec4 light = Mean(t, 0, 0.05f, 1, 0.45f), dark = Mean(t, 0, 0.55f, 1, 0.95f);
  for (const glm::vec4& c : {light, dark}) {
    EXPECT_GT(c.g, c.r * 1.4f);
    EXPECT_GT(c.g, c.b * 1.8f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
  }
  EXPECT_GT(light.g, dark.g + 0.05f) << "the stripes must differ to be seen";
}

TEST(Textures, SkyRunsFromPaleHorizonToDeepBlueZenith) {
  const auto& t = *Texture("sky");
  const glm::vec4 horizon = Mean(t, 0, 0, 1, 0.05f), zenith = Mean(t, 0, 0.95f, 1, 1);
  EXPECT_GT(zenith.b, zenith.r + 0.3f);
  EXPECT_GT(horizon.r + horizon.g, zenith.r + zenith.g + 0.5f);
}

TEST(Textures, NetIsMostlyHolesWithOpaqueWhiteCords) {
  const auto& t = *Texture("net");
  EXPECT_LT(Mean(t).a, 0.35f);
  // The middle of the texture is a hole, while the cord is read close to the left edge at the same
  // height.
  EXPECT_FLOAT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 0.0f);
  const glm::vec4 cord = t.GetPixel(1, t.height() / 2);
  EXPECT_GT(cord.a, 0.9f);
  EXPECT_GT(cord.r, 0.9f);
}

// Outside the clouds' shown part every texel of each level the renderer makes is fully transparent,
// with a texel to spare beyond the reach of a bilinear sample: a sample at u weighs texels of
// centres within one texel of u, the texel x of a level w wide for u in ((x - 0.5) / w, (x + 1.5) / w).
TEST(Textures, CloudsAreTransparentOutsideTheirShownPartAtEveryLevel) {
  const auto& t = *Texture("clouds");
  // The full-size image goes in by hand as level 0, and the levels of the chain are moved in
  // behind it.
  std::vector<ft::MipLevel> levels{{t.width(), t.height(), t.pixels()}};
  EXPECT_EQ(t.wrapMode, ft::WrapMode2D::Clamp);  // no sample reaches round to the other side
  for (ft::MipLevel& m : ft::MipChain(t.pixels().data(), t.width(), t.height(), t.maxMipLevel))
    levels.push_back(std::move(m));
  for (size_t level = 0; level < levels.size(); ++level) {
    const ft::MipLevel& m = levels[level];
    const float w = float(m.width), h = float(m.height);
    int shown = 0, outside = 0;
    std::string first;
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x) {
        // Alpha is the fourth byte of a pixel: at x = 2, y = 1 in a level 4 wide it is byte (4 +
        // 2) * 4 + 3 = 27. Even the faintest alpha counts as showing.
        if (m.rgba[(size_t(y) * m.width + x) * 4 + 3] == 0) continue;
        ++shown;
        // The reach of a texel is widened by one more on each side. In a level 64 wide, texel 10
        // must have 8.5 / 64 to 12.5 / 64, about 0.133 to 0.195, inside the shown part.
        if ((x - 1.5f) / w < kCloudShownUv.x || (y - 1.5f) / h < kCloudShownUv.y ||
            (x + 2.5f) / w > kCloudShownUv.z || (y + 2.5f) / h > kCloudShownUv.w) {
          // The counter is still zero only for the first offender, so the message names that one
          // and the rest are just counted.
          if (!outside++) first = std::to_string(x) + "," + std::to_string(y);
        }
      }
    // A level that had faded out completely would pass the margin check, so something must show on
    // each.
    EXPECT_GT(shown, 0) << "level " << level;
    EXPECT_EQ(outside, 0) << "level " << level << ": texels showing too near the edge of the part, first "
                          << first;
  }
}

TEST(Textures, CountyFlagsShowTheirColoursInBands) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    uint32_t colour;
  };
  // The rectangles stay clear of the borders between bands. As y grows upwards, 0.6 to 0.9 is the
  // upper band of a flag in two halves; the flag in three upright bands is split along x instead.
  const Case cases[] = {
      {"flag_cork", 0.1f, 0.6f, 0.9f, 0.9f, 0xD2232A},
      {"flag_cork", 0.1f, 0.1f, 0.9f, 0.4f, 0xFFFFFF},
      {"flag_carlow", 0.05f, 0.1f, 0.28f, 0.9f, 0xD1202F},
      {"flag_carlow", 0.4f, 0.1f, 0.6f, 0.9f, 0x138A43},
      {"flag_carlow", 0.72f, 0.1f, 0.95f, 0.9f, 0xFFD200},
      {"flag_kilkenny", 0.1f, 0.6f, 0.9f, 0.9f, 0x111111},
      {"flag_kilkenny", 0.1f, 0.1f, 0.9f, 0.4f, 0xF2A900},
  };
  for (const Case& c : cases) {
    const glm::vec4 mean = Mean(*Texture(c.name), c.x0, c.y0, c.x1, c.y1), want = Rgb(c.colour);
    // Only red, green and blue are compared, and the allowance leaves room for shading of the
    // cloth.
    EXPECT_LT(glm::length(glm::vec3(mean - want)), 0.12f) << c.name << " band at " << c.x0 << "," << c.y0;
  }
}

TEST(Textures, JerseysAreShirtShapedInTheCountyColours) {
  for (const County& county : Counties()) {
    // The fixed pixels suit an image of 64 x 64, where (62, 62) mirrors (1, 1) across the centre.
    const auto& t = *Texture("jersey_" + std::string(county.id));
    EXPECT_EQ(t.GetPixel(1, 1).a, 0.0f) << county.name << ": the corner is outside the shirt";
    EXPECT_EQ(t.GetPixel(62, 62).a, 0.0f) << county.name;
    // Both samples lie on one column: row 12 must show the county's first colour and row 26,
    // higher up, its second.
    const glm::vec4 body = t.GetPixel(32, 12), hoop = t.GetPixel(32, 26);
    EXPECT_LT(glm::length(glm::vec3(body - county.Colour(0))), 0.03f) << county.name;
    EXPECT_LT(glm::length(glm::vec3(hoop - county.Colour(1))), 0.03f) << county.name;
  }
}

TEST(Textures, BallIconsAreRoundAndDistinct) {
  for (const char* name : {"icon_sliotar", "icon_football"}) {
    const auto& t = *Texture(name);
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << name;
    EXPECT_EQ(t.GetPixel(t.width() - 1, t.height() - 1).a, 0.0f) << name;
    // Eight rows in from the edge on the middle column is inside the disc, while the corners are
    // outside it, which together rule out a square icon.
    EXPECT_EQ(t.GetPixel(t.width() / 2, 8).a, 1.0f) << name;
  }
  // The football's dark pentagon sits where the sliotar is plain leather.
  EXPECT_LT(Texture("icon_football")->GetPixel(32, 32).r, 0.3f);
  EXPECT_GT(Texture("icon_sliotar")->GetPixel(32, 32).r, 0.7f);
}

TEST(Textures, TheHoardingAtlasHoldsEachDesignInItsBandWrappedAtTheEdges) {
  for (const char* sport : {"_hurling", "_football"}) {
    const auto& atlas = *Texture(std::string("hoardings") + sport);
    for (int d = 0; d < kHoardingDesignCount; ++d) {
      const auto& design = *Texture("hoarding_" + std::to_string(d) + sport);
      // The height also wraps the rows compared below. With h = 64, row -1 must equal row 63 and
      // row 64 must equal row 0; h is added before the remainder because C++ would give a negative
      // result for -1.
      const int w = design.width(), h = design.height();
      ASSERT_EQ(atlas.width(), w);
      // A band is twice as high as its design, with half a height of repeated rows below and
      // above. A design of 64 rows takes 128, so a sample just past a board's edge meets the same
      // design and not its neighbour.
      ASSERT_EQ(atlas.height(), 2 * h * kHoardingAtlasBands);
      // The board's corners land on the design's first and last rows' edges.
      const int bottom = int(HoardingAtlasUv(d, {0, 0}).y * float(atlas.height()));
      // The cast above drops any fraction, so this makes sure there was none and the edge lies
      // exactly between two rows.
      EXPECT_EQ(HoardingAtlasUv(d, {0, 0}).y * float(atlas.height()), float(bottom));
      EXPECT_EQ(HoardingAtlasUv(d, {1, 1}).y * float(atlas.height()), float(bottom + h));
      // The design's rows there, and beyond its edges its own rows as if repeated.
      for (int y : {-h / 2, -1, 0, 1, h / 2, h - 1, h, h + h / 2 - 1})
        for (int x : {0, w / 3, w - 1})
          EXPECT_EQ(atlas.GetPixel(x, bottom + y), design.GetPixel(x, (y + h) % h))
              << d << sport << " " << x << "," << y;
    }
  }
}

TEST(Textures, HoardingDesignsDifferFromEachOtherAndBySport) {
  // The whole pixel array is the key, so an insert that reports no new element means two of the
  // twelve images are identical.
  std::set<std::vector<uint8_t>> seen;
  for (int d = 0; d < 6; ++d)
    for (const char* sport : {"_hurling", "_football"})
      EXPECT_TRUE(seen.insert(Texture("hoarding_" + std::to_string(d) + sport)->pixels()).second)
          << d << sport;
}

}  // namespace
}  // namespace game::assets
