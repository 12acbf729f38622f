// Clips whose samples are made on first use: the length is known before, headless play never makes
// them, a device makes them before the first play, and two threads asking at once make them once.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

struct CountedClip {
  std::atomic<int> made{0};
  std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
  explicit CountedClip(size_t count, size_t madeCount) {
    clip->name = "cheer";
    clip->sampleRate = 1000;
    clip->lazy = std::make_shared<LazySamples>(count, [this, madeCount] {
      ++made;
      return std::vector<float>(madeCount, 0.5f);
    });
  }
};

// A device that pulls its own samples (the voices are left to it; nothing here pulls them).
struct PullingBackend : AudioBackend {
  bool pullsSamples() const override { return true; }
};

TEST(LazyClip, HeadlessPlayTimesTheClipWithoutMakingIt) {
  AudioLog::Clear();
  CountedClip c(500, 500);
  EXPECT_FLOAT_EQ(c.clip->length(), 0.5f);
  EXPECT_EQ(c.clip->ReadySamples(), nullptr);
  Harness h;
  auto* src = h.scene().CreateObject("stand")->AddComponent<AudioSource>();
  src->clip = c.clip;
  h.Frames(1);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  h.Seconds(0.4);
  EXPECT_TRUE(src->isPlaying());
  h.Seconds(0.2);
  EXPECT_FALSE(src->isPlaying()) << "ends after its known length";
  src->PlayOneShot(c.clip);
  EXPECT_EQ(AudioLog::Count("cheer"), 2);
  EXPECT_EQ(c.made, 0);
  EXPECT_EQ(c.clip->ReadySamples(), nullptr);
}

TEST(LazyClip, ADeviceGetsTheSamplesMadeBeforeTheFirstPlay) {
  CountedClip c(300, 250);  // a maker that falls short is padded to the length promised
  PullingBackend device;
  AudioBackend::Install(&device);
  Harness h;
  auto* src = h.scene().CreateObject("stand")->AddComponent<AudioSource>();
  src->clip = c.clip;
  h.Frames(1);
  src->Play();
  src->PlayOneShot(c.clip);
  AudioBackend::Install(nullptr);
  EXPECT_EQ(c.made, 1);
  const std::vector<float>* ready = c.clip->ReadySamples();
  ASSERT_NE(ready, nullptr);
  ASSERT_EQ(ready->size(), 300u);
  EXPECT_EQ((*ready)[249], 0.5f);
  EXPECT_EQ((*ready)[250], 0.0f);
  float out[2 * 4];
  AudioMixer::Get().SetFormat(1000, 2);
  AudioMixer::Get().Mix(out, 4);
  EXPECT_GT(out[0], 0.0f) << "the device hears the made samples";
  src->Stop();
}

TEST(LazyClip, ThreadsAskingAtOnceMakeTheSamplesOnce) {
  CountedClip c(1000, 1000);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&] { EXPECT_EQ(c.clip->Samples().size(), 1000u); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(c.made, 1);
}

}  // namespace
}  // namespace ft
