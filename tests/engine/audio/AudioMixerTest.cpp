// The mixer's output: voices summed with their volumes, clip ends, loops, pitch, pause and clamping.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/AudioMixer.h"

namespace ft {
namespace {

// Plays clips of known samples through a mixer and compares the mixed buffers with sums worked out
// by hand. The fixture mixes two interleaved channels at 1000 frames a second, so a frame lasts a
// millisecond and, at the default clip rate and normal pitch, uses up one sample. Voices advance
// as buffers are mixed, so successive Mix calls in a test continue where the last one stopped. The
// last test mixes on a second thread while voices change.
std::shared_ptr<AudioClip> Constant(float value, size_t n, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->name = "constant";
  c->sampleRate = rate;
  c->samples.assign(n, value);
  return c;
}

class AudioMixerTest : public testing::Test {
 protected:
  AudioMixerTest() { m.SetFormat(1000, 2); }
  std::vector<float> Mix(int frames) {
    // The buffer starts at 99, far outside the output range, so a sample the mixer failed to write
    // shows up in the checks.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    m.Mix(out.data(), frames);
    return out;
  }
  AudioMixer m;
};

TEST_F(AudioMixerTest, TwoVoicesAreSummedWithTheirVolumes) {
  m.Play(Constant(0.25f, 100), {}, 1);
  m.Play(Constant(0.5f, 100), VoiceParams{0.5f, 1.0f, false}, 2);
  const auto out = Mix(10);
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);  // 0.25 + 0.5 * 0.5 on both channels
  m.SetMasterVolume(0.5f);
  for (float s : Mix(10)) EXPECT_FLOAT_EQ(s, 0.25f);
}

TEST_F(AudioMixerTest, VoiceEndsWithItsClipAndLoopsWrap) {
  const VoiceId once = m.Play(Constant(0.5f, 6), {}, 1);
  const VoiceId looped = m.Play(Constant(0.25f, 4), VoiceParams{1.0f, 1.0f, true}, 2);
  const auto out = Mix(10);
  // Index f * 2 is the first channel of frame f. The 6-sample voice adds 0.5 to frames 0 to 5,
  // while the 4-sample loop wraps and gives 0.25 throughout.
  for (int f = 0; f < 10; ++f) EXPECT_FLOAT_EQ(out[f * 2], f < 6 ? 0.75f : 0.25f) << "frame " << f;
  EXPECT_FALSE(m.IsActive(once));
  EXPECT_TRUE(m.IsActive(looped));
  m.Stop(looped);
  for (float s : Mix(4)) EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(m.activeVoiceCount(), 0);
}

TEST_F(AudioMixerTest, PitchAndSampleRateChangeTheSpeed) {
  struct Case {
    float pitch;
    int clipRate;
    int framesToEnd;
  };
  // The frames to the end are the samples divided by pitch times clip rate over mixer rate: 100
  // samples at rate 500 advance half a sample a frame and last 200 frames.
  for (const Case& c :
       {Case{1.0f, 1000, 100}, Case{2.0f, 1000, 50}, Case{0.5f, 1000, 200}, Case{1.0f, 500, 200}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
    const VoiceId v = m.Play(Constant(0.1f, 100, c.clipRate), VoiceParams{1.0f, c.pitch, false}, 1);
    // Stopping one frame short and then mixing one more pins the end to the exact frame.
    Mix(c.framesToEnd - 1);
    EXPECT_TRUE(m.IsActive(v));
    Mix(1);
    EXPECT_FALSE(m.IsActive(v));
  }
}

TEST_F(AudioMixerTest, InterpolatesBetweenSamples) {
  auto ramp = std::make_shared<AudioClip>();
  ramp->sampleRate = 1000;
  ramp->samples = {0.0f, 1.0f};
  // At half speed the playhead stands at 0, 0.5, 1 and 1.5, so the last frame lies halfway between
  // the final sample, 1, and silence.
  m.Play(ramp, VoiceParams{1.0f, 0.5f, false}, 1);
  const auto out = Mix(4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  EXPECT_FLOAT_EQ(out[4], 1.0f);
  EXPECT_FLOAT_EQ(out[6], 0.5f) << "fades towards silence after the last sample";
}

TEST_F(AudioMixerTest, PauseSilencesAndHoldsEveryVoice) {
  const VoiceId a = m.Play(Constant(0.5f, 20), {}, 1);
  Mix(5);
  m.SetGlobalPause(true);
  const VoiceId b = m.Play(Constant(0.25f, 20), {}, 2);  // started while paused: waits too
  for (float s : Mix(50)) EXPECT_EQ(s, 0.0f);
  // Ten seconds would run far past both 20-sample clips, so the time of a must still be the 5
  // frames mixed before the pause, 0.005 s.
  m.Advance(10.0);
  EXPECT_DOUBLE_EQ(m.Time(a), 0.005);
  EXPECT_TRUE(m.IsActive(a));
  EXPECT_TRUE(m.IsActive(b));
  m.SetGlobalPause(false);
  const auto out = Mix(20);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  // Voice a had 15 of its 20 samples left, so frame 15 is the first with b alone.
  EXPECT_FLOAT_EQ(out[2 * 15], 0.25f) << "a ended 15 frames after resuming, b plays on";
  EXPECT_FALSE(m.IsActive(a));

  const VoiceId c = m.Play(Constant(0.5f, 20), {}, 3);
  m.SetPaused(c, true);
  for (float s : Mix(5)) EXPECT_EQ(s, 0.0f);
  m.SetPaused(c, false);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
}

TEST_F(AudioMixerTest, OutputIsClampedAndConvertsToInt16) {
  // Three voices of 0.6 add up to 1.8, which must come out as 1.
  for (int i = 0; i < 3; ++i) m.Play(Constant(0.6f, 1000), {}, static_cast<uint64_t>(i));
  for (float s : Mix(8)) EXPECT_FLOAT_EQ(s, 1.0f);
  // The loud voices have played only 8 of their 1000 samples and would still be in the mix below.
  m.StopAll();
  m.Play(Constant(-0.5f, 1000), {}, 1);
  std::vector<int16_t> pcm(600 * 2);  // more than one internal chunk
  m.MixInt16(pcm.data(), 600);
  // Half of 32768 is 16384, so -0.5 becomes -16384 in every sample.
  for (int16_t s : pcm) EXPECT_EQ(s, -16384);
}

// Numbers a script can compute badly (0 / 0, a negative fade) neither poison the output with NaN nor
// send the playhead out of the clip: a volume that is not a number or below 0 is silence, a pitch that
// is not a number plays at normal speed.
TEST_F(AudioMixerTest, BadVolumeOrPitchStaysSilentOrNormalAndInBounds) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    float volume, pitch;
    float expected;  // every output sample
  };
  // Infinite values count as not a number here: an infinite volume is silent and an infinite pitch
  // plays at normal speed.
  for (const Case& c :
       {Case{nan, 1.0f, 0.0f}, Case{inf, 1.0f, 0.0f}, Case{-inf, 1.0f, 0.0f}, Case{-0.5f, 1.0f, 0.0f},
        Case{1.0f, nan, 0.5f}, Case{1.0f, inf, 0.5f}, Case{1.0f, -inf, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
    // Runs each case through both ways in, with the values given to Play and with them set on a
    // voice already playing.
    for (bool atPlay : {true, false}) {
      m.StopAll();
      const VoiceId v =
          m.Play(Constant(0.5f, 1000), atPlay ? VoiceParams{c.volume, c.pitch, true} : VoiceParams{}, 1);
      if (!atPlay) m.SetParams(v, VoiceParams{c.volume, c.pitch, true});
      // An exact comparison also catches NaN, which equals nothing.
      for (float s : Mix(8)) EXPECT_EQ(s, c.expected);
      m.Advance(0.5);
      EXPECT_TRUE(m.IsActive(v));
      EXPECT_GE(m.Time(v), 0.0);
      // The clip lasts one second and loops, so the time must stay below 1.
      EXPECT_LT(m.Time(v), 1.0);
    }
  }
}

TEST_F(AudioMixerTest, StopOwnerStopsOnlyThatOwnersVoices) {
  const VoiceId a = m.Play(Constant(0.5f, 100), {}, 7);
  const VoiceId b = m.Play(Constant(0.5f, 100), {}, 7);
  const VoiceId c = m.Play(Constant(0.5f, 100), {}, 8);
  m.StopOwner(7);
  EXPECT_FALSE(m.IsActive(a));
  EXPECT_FALSE(m.IsActive(b));
  EXPECT_TRUE(m.IsActive(c));
  // Play returns 0 when it starts no voice, both for a null clip and for one without samples.
  EXPECT_EQ(m.Play(nullptr, {}, 1), 0u);
  EXPECT_EQ(m.Play(Constant(0.5f, 0), {}, 1), 0u) << "an empty clip plays nothing";
}

TEST_F(AudioMixerTest, OldestVoiceGivesWayBeyondTheLimit) {
  const VoiceId first = m.Play(Constant(0.01f, 100), {}, 1);
  const VoiceId second = m.Play(Constant(0.01f, 100), {}, 1);
  // With the two voices above this makes 65, one over the limit of 64, so just the first gives
  // way. That happens in Play, as nothing is mixed here.
  for (int i = 0; i < 63; ++i) m.Play(Constant(0.01f, 100), {}, 2);
  EXPECT_FALSE(m.IsActive(first));
  EXPECT_TRUE(m.IsActive(second));
  EXPECT_EQ(m.activeVoiceCount(), 64);
}

// The device thread mixes while the main thread starts, changes and stops voices; run under a
// thread sanitizer this shows any unguarded access.
TEST_F(AudioMixerTest, MixingOnAnotherThreadWhileVoicesChange) {
  // Both threads touch these two flags, hence the atomics; the mixer itself is shared without a
  // lock in the test.
  std::atomic<bool> stop{false};
  std::atomic<int> buffers{0};
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    while (!stop) {
      m.Mix(out.data(), 256);
      for (float s : out) ASSERT_LE(std::abs(s), 1.0f);
      ++buffers;
    }
  });
  auto clip = Constant(0.3f, 500);
  for (int i = 0; i < 2000; ++i) {
    const VoiceId v =
        m.Play(clip, VoiceParams{0.5f, 1.0f + (i % 7) * 0.1f, i % 3 == 0}, static_cast<uint64_t>(i % 5));
    // Loop is switched off here even for voices started with it, so the playhead's rules change
    // while the other thread may be mixing.
    m.SetParams(v, VoiceParams{0.25f, 2.0f, false});
    if (i % 4 == 0) m.StopOwner(static_cast<uint64_t>(i % 5));
    if (i % 100 == 0) m.SetGlobalPause(i % 200 == 0);
    (void)m.IsActive(v);
  }
  // The wait that follows needs ten mixed buffers, so the device thread has really run even if the
  // loop above finished first.
  m.SetGlobalPause(false);
  while (buffers < 10) std::this_thread::yield();
  stop = true;
  // The thread uses m and the atomics by reference, so it must have ended before they go out of
  // scope, and a std::thread destroyed unjoined ends the program.
  device.join();
  m.StopAll();
  EXPECT_EQ(m.activeVoiceCount(), 0);
}

}  // namespace
}  // namespace ft
