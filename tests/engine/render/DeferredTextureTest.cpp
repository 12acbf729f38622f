// Deferred textures paint once, on the first read of their size or pixels, and then are the texture
// their painter made.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {

TEST(DeferredTexture, PaintsOnceOnFirstReadAndTakesWhatWasPainted) {
  int paints = 0;
  auto t = ft::Texture::Deferred("stripes", [&paints] {
    ++paints;
    auto made = std::make_shared<ft::Texture>(4, 2);
    made->Fill({1, 0, 0, 1});
    made->SetPixel(3, 1, {0, 0, 1, 1});
    made->wrapMode = ft::WrapMode2D::Clamp;
    made->filterMode = ft::FilterMode::Point;
    made->mipmaps = false;
    return made;
  });
  EXPECT_EQ(t->name, "stripes");
  EXPECT_FALSE(t->painted());
  EXPECT_EQ(paints, 0);

  EXPECT_EQ(t->width(), 4);  // the first read paints
  EXPECT_TRUE(t->painted());
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->pixels().size(), 4u * 2u * 4u);
  EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(t->GetPixel(3, 1), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(t->wrapMode, ft::WrapMode2D::Clamp);
  EXPECT_EQ(t->filterMode, ft::FilterMode::Point);
  EXPECT_FALSE(t->mipmaps);
  EXPECT_EQ(paints, 1);

  // Written after painting like any texture, and uploaded again after Apply.
  const uint64_t version = t->version();
  t->SetPixel(0, 0, {0, 1, 0, 1});
  t->Apply();
  EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(0, 1, 0, 1));
  EXPECT_GT(t->version(), version);
  EXPECT_EQ(paints, 1);
}

TEST(DeferredTexture, AnyFirstAccessPaints) {
  using Read = void (*)(ft::Texture&);
  const Read reads[] = {
      [](ft::Texture& t) { (void)t.version(); },  // the renderer asks for the version first
      [](ft::Texture& t) { (void)t.pixels(); },
      [](ft::Texture& t) { (void)t.GetPixel(1, 1); },
      [](ft::Texture& t) { t.SetPixel(0, 0, glm::vec4(1.0f)); },
  };
  for (Read read : reads) {
    auto t = ft::Texture::Deferred("grey", [] {
      auto made = std::make_shared<ft::Texture>(2, 2);
      made->Fill(glm::vec4(0.5f));
      return made;
    });
    read(*t);
    EXPECT_TRUE(t->painted());
    EXPECT_EQ(t->width(), 2);
    EXPECT_NEAR(t->GetPixel(1, 1).r, 0.5f, 0.01f);
  }
}

}  // namespace
