/*
 * Looks up the catalogue's materials by name and checks their colours, transparency and textures.
 * Comparing handles shows that a repeated lookup gives the same material and that a material draws
 * with the very texture the texture lookup returns.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "game/assets/Catalogue.h"

namespace game::assets {
namespace {

TEST(Materials, EveryNamedMaterialExistsWithItsTexture) {
  for (const std::string& name : MaterialNames()) {
    SCOPED_TRACE(name);
    auto m = Material(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m, Material(name));
    EXPECT_EQ(m->name, name);
    EXPECT_GT(m->color.a, 0.0f);
    // A texture is optional: materials of plain colour have none, and only those with one are
    // checked for size.
    if (m->mainTexture) {
      EXPECT_GT(m->mainTexture->width(), 0);
    }
  }
  EXPECT_EQ(Material("no such material"), nullptr);
}

TEST(Materials, NetIsSeeThroughFromBothSidesAndTheSkyIsAGradient) {
  const auto net = Material("net");
  EXPECT_TRUE(net->transparent);
  EXPECT_TRUE(net->doubleSided);
  EXPECT_EQ(net->mainTexture, Texture("net"));
  const auto sky = Material("sky");
  EXPECT_EQ(sky->shader, ft::ShaderKind::Sky);
  const glm::vec4 horizon = sky->GetColor("_HorizonColor");
  // Comparing the sums of the channels asks for a horizon lighter than the sky's main colour,
  // whatever their hues.
  EXPECT_GT(horizon.r + horizon.g + horizon.b, sky->color.r + sky->color.g + sky->color.b);
  EXPECT_GT(sky->GetColor("_GroundColor").a, 0.0f);
}

TEST(Materials, TexturedMaterialsShareTheCataloguesTextures) {
  for (const char* name : {"grass", "sliotar", "football", "crowd", "hoarding_3_football", "flag_mayo"})
    EXPECT_EQ(Material(name)->mainTexture, Texture(name)) << name;
  EXPECT_TRUE(Material("flag_mayo")->doubleSided);
}

}  // namespace
}  // namespace game::assets
