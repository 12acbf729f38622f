// The sound device pulls the mixer's output (checked through SDL's file-writing driver), and a
// machine without a usable device stays silent without failing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "tests/support/TempDir.h"

namespace {

bool HasDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string(SDL_GetAudioDriver(i)) == name) return true;
  return false;
}

std::shared_ptr<ft::AudioClip> Tone(float seconds, float amplitude) {
  auto clip = std::make_shared<ft::AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 44100;
  for (int i = 0; i < int(seconds * 44100); ++i)
    clip->samples.push_back(amplitude * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / 44100.0f));
  return clip;
}

// Runs the device for a while with SDL's disk driver and returns the peak of what it wrote.
float PeakWritten(bool paused) {
  const ft::test::TempDir dir("freetaker-audio");
  const std::string path = dir.File("tone.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  ft::AudioMixer::Get().StopAll();
  ft::AudioMixer::Get().SetGlobalPause(paused);
  float peak = -1.0f;
  {
    ft::SdlAudioDevice device;
    if (!device.Open()) return peak;
    // Opened (perhaps on a worker) but not started: the mixer keeps the null backend.
    EXPECT_NE(&ft::AudioBackend::Current(), &device);
    device.Start();
    EXPECT_TRUE(device.pullsSamples());
    EXPECT_EQ(&ft::AudioBackend::Current(), &device);
    ft::AudioMixer::Get().Play(Tone(1.0f, 0.5f), ft::VoiceParams{}, 77);
    // Until a few buffers are written (the disk driver keeps real time; a loaded machine may lag).
    for (int i = 0; i < 300; ++i) {
      std::error_code ec;
      if (std::filesystem::file_size(path, ec) >= 32768 && !ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  EXPECT_FALSE(ft::AudioBackend::Current().pullsSamples());  // closing restored the null backend
  ft::AudioMixer::Get().StopAll();
  ft::AudioMixer::Get().SetGlobalPause(false);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  peak = 0.0f;
  const float* samples = reinterpret_cast<const float*>(bytes.data());
  for (size_t i = 0; i < bytes.size() / sizeof(float); ++i) peak = std::max(peak, std::abs(samples[i]));
  return bytes.size() >= 4096 ? peak : -1.0f;
}

TEST(SdlAudioDevice, PullsTheMixersVoicesAndIsSilentWhileAllAudioIsPaused) {
  if (!HasDriver("disk")) GTEST_SKIP() << "this SDL has no disk audio driver";
  EXPECT_NEAR(PeakWritten(false), 0.5f, 0.02f);
  EXPECT_EQ(PeakWritten(true), 0.0f);
}

TEST(SdlAudioDevice, NoDeviceMeansSilenceNotFailure) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ft::SdlAudioDevice device;
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.isOpen());
  EXPECT_FALSE(device.problem().empty());
  EXPECT_FALSE(ft::AudioBackend::Current().pullsSamples());
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
