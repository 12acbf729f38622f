/*
 * Measures the synthesised clips as plain sample vectors, by peak level, by energy over a range of
 * samples and by the strength of single frequencies. The character of a sound is checked through
 * ratios of these measures, not exact samples, so a sound can be retuned within limits without new
 * reference data. The last test ties the catalogue's clips to the same synthesis.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/assets/Catalogue.h"
#include "game/assets/SoundSynth.h"

namespace game::assets {
namespace {

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}
// The end is held to the clip's length, so a range may run past it. The sum is kept in double
// because adding many tiny squares in float would lose precision.
float Energy(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0.0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) e += double(s[i]) * s[i];
  return float(e);
}
// Strength of one frequency in the signal (Goertzel), normalised by length.
float Tone(const std::vector<float>& s, float hz) {
  // w is the phase the tone advances per sample. The loop runs a resonator tuned to it, keeping
  // only its last two outputs, and the final formula takes the magnitude from them regardless of
  // phase.
  const double w = 2.0 * M_PI * hz / kSampleRate, k = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float v : s) {
    const double s0 = v + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return float(std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / s.size());
}

TEST(Sounds, EveryClipHasItsLengthIsAudibleAndNeverClips) {
  const std::map<std::string, float> expected{
      {"puck", 0.3f},        {"kick", 0.35f},      {"post", 1.4f},       {"whistle", 0.75f},
      {"point_cheer", 2.2f}, {"goal_cheer", 3.5f}, {"wide_groan", 1.8f}, {"click", 0.06f}};
  // With equal counts and distinct names, finding every spec in the map also shows that no
  // expected clip lacks a spec.
  ASSERT_EQ(SoundSpecs().size(), expected.size());
  for (const SoundSpec& spec : SoundSpecs()) {
    SCOPED_TRACE(std::string(spec.name));
    ASSERT_TRUE(expected.count(std::string(spec.name)));
    const std::vector<float> s = SynthesizeSound(spec.name);
    // The length may be off by one sample, which leaves room for rounding seconds to a sample
    // count.
    EXPECT_NEAR(float(s.size()) / kSampleRate, expected.at(std::string(spec.name)), 1.0f / kSampleRate);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_GT(Peak(s), 0.8f) << "normalised close to full scale";
    EXPECT_GT(Energy(s, 0, s.size()) / s.size(), 1e-4f) << "silent";
    // Soft end: no click when the clip stops.
    EXPECT_LT(std::abs(s.back()), 0.01f);
  }
}

TEST(Sounds, SameSeedSameClipAndOtherSeedsVary) {
  for (const SoundSpec& spec : SoundSpecs()) {
    // Two calls with one seed must agree sample for sample, so no random state may carry over from
    // one call to the next.
    EXPECT_EQ(SynthesizeSound(spec.name, 3), SynthesizeSound(spec.name, 3)) << spec.name;
    EXPECT_NE(SynthesizeSound(spec.name, 3), SynthesizeSound(spec.name, 4)) << spec.name;
  }
  EXPECT_TRUE(SynthesizeSound("no such sound").empty());
}

TEST(Sounds, StrikesAreSharpAndThePostRingsOn) {
  // Hurley, boot and click put most of their energy in the first 60 ms; the post's clang is still
  // sounding after half a second.
  for (const char* name : {"puck", "kick", "click"}) {
    const auto s = SynthesizeSound(name);
    // The click lasts only 0.06 s altogether, so this window holds practically all of it; for the
    // other two it is a real limit.
    EXPECT_GT(Energy(s, 0, SampleCount(0.06f)), 0.8f * Energy(s, 0, s.size())) << name;
  }
  const auto post = SynthesizeSound("post");
  EXPECT_GT(Energy(post, SampleCount(0.5f), post.size()), 0.05f * Energy(post, 0, post.size()));
}

TEST(Sounds, WhistleIsAHighTone) {
  const auto s = SynthesizeSound("whistle");
  // Comparing with lower tones of the same clip makes the test independent of its loudness.
  EXPECT_GT(Tone(s, 2850.0f), 5.0f * Tone(s, 1000.0f));
  EXPECT_GT(Tone(s, 2850.0f), 5.0f * Tone(s, 600.0f));
}

TEST(Sounds, GoalCheerOutlastsThePointCheerAndTheGroanFalls) {
  EXPECT_GT(SynthesizeSound("goal_cheer").size(), SynthesizeSound("point_cheer").size());
  // The groan's voices fall in pitch: more low-mid energy at the end than at the start.
  const auto g = SynthesizeSound("wide_groan");
  const size_t half = g.size() / 2;
  // The start and the end are left out so that the fades do not weigh in. Of the 1.8 s clip, early
  // covers 0.2 to 0.9 s and late 0.9 to 1.5 s.
  const std::vector<float> early(g.begin() + SampleCount(0.2f), g.begin() + half),
      late(g.begin() + half, g.end() - SampleCount(0.3f));
  // Each side is a ratio of a low to a higher tone, so a change of loudness between the halves
  // cancels out. The tiny addend prevents a division by zero.
  EXPECT_GT(Tone(late, 150.0f) / (Tone(late, 260.0f) + 1e-9f),
            Tone(early, 150.0f) / (Tone(early, 260.0f) + 1e-9f));
}

TEST(Sounds, CatalogueWrapsEachClipOnceAsAudioClip) {
  for (const std::string& name : SoundNames()) {
    auto clip = Sound(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, kSampleRate);
    // The direct call uses the default seed, so the catalogue must make its clips with that seed
    // too.
    EXPECT_EQ(clip->Samples(), SynthesizeSound(name)) << "its length known before matches what is made";
    EXPECT_EQ(Sound(name), clip);
  }
  EXPECT_EQ(Sound("no such sound"), nullptr);
}

}  // namespace
}  // namespace game::assets
