// Deferred textures paint once, on the first read of their size or pixels, and then are the texture
// their painter made; painted ahead, on workers, they take the same picture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// Painting ahead runs each painter once on a thread of its own, several at once; a texture waits for
// its worker when first read and then holds what a painting on first read would have made. Textures
// painted already, or dropped while their worker runs, are fine.
TEST(DeferredTexture, PaintedAheadOnWorkersTheyHoldTheSamePictures) {
  constexpr int kCount = 6;
  std::atomic<int> paints{0}, running{0}, together{0}, onGameThread{0};
  const std::thread::id game = std::this_thread::get_id();
  auto painter = [&](int i) {
    return [&, i] {
      ++paints;
      const int now = ++running;
      for (int seen = together; now > seen && !together.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));  // long enough for the others to start
      if (std::this_thread::get_id() == game) ++onGameThread;
      auto made = std::make_shared<ft::Texture>(3 + i, 2);
      made->Fill({0.1f * float(i), 0.5f, 1.0f, 1.0f});
      made->filterMode = ft::FilterMode::Point;
      --running;
      return made;
    };
  };
  std::vector<std::shared_ptr<ft::Texture>> ahead, onRead;
  std::vector<ft::Texture*> raw;
  for (int i = 0; i < kCount; ++i) {
    ahead.push_back(ft::Texture::Deferred("t" + std::to_string(i), painter(i)));
    onRead.push_back(ft::Texture::Deferred("r" + std::to_string(i), painter(i)));
    raw.push_back(ahead.back().get());
  }
  auto solid = ft::Texture::Solid(glm::vec4(1.0f));
  raw.push_back(solid.get());
  raw.push_back(nullptr);
  ft::Texture::PaintAhead(raw);
  ft::Texture::PaintAhead(raw);  // again while they paint: nothing more
  auto dropped = ft::Texture::Deferred("dropped", painter(0));
  ft::Texture::PaintAhead({dropped.get()});
  dropped.reset();  // waits for its worker

  for (int i = 0; i < kCount; ++i) {
    EXPECT_FALSE(ahead[i]->painted()) << "taken only when asked for";
    EXPECT_EQ(ahead[i]->pixels(), onRead[i]->pixels());
    EXPECT_TRUE(ahead[i]->painted());
    EXPECT_EQ(ahead[i]->width(), 3 + i);
    EXPECT_EQ(ahead[i]->filterMode, ft::FilterMode::Point);
  }
  EXPECT_EQ(paints, 2 * kCount + 1);
  EXPECT_GT(together, 1) << "the workers painted one after another";
  EXPECT_EQ(onGameThread, kCount) << "only the textures painted on first read ran on the game's thread";
  EXPECT_EQ(solid->width(), 1);
}

}  // namespace
