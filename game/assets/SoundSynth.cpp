/*
 * Every clip here is built the same way: a synth function seeds its own Rng, sizes a buffer from
 * the clip's length, mixes noise and tones into it and normalises the sum. SynthesizeSound looks
 * the name up in kSpecs and passes on the seed with the table's length. The three crowd sounds
 * share one routine and differ only in the CrowdShape they give it. Because each clip draws from a
 * single random stream, adding, removing or reordering a draw changes everything drawn after it,
 * even for the same seed.
 */
#include "game/assets/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/assets/Rng.h"

namespace game::assets {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// A burst of filtered noise from `start`, amplitude * exp(-t / decay).
void AddNoiseBurst(std::vector<float>& out, Rng& rng, float start, float amplitude, float decay,
                   Biquad filter) {
  // A start past the end of the buffer leaves `last` below `first`, so nothing is written.
  const size_t first = SampleCount(start);
  // Cut off after nine decay times, where the envelope is down to exp(-9), about 0.0001 of its
  // start.
  const size_t last = std::min(out.size(), first + SampleCount(decay * 9.0f));
  for (size_t i = first; i < last; ++i) {
    const float t = float(i - first) / kSampleRate;
    out[i] += amplitude * std::exp(-t / decay) * filter.Process(rng.Signed());
  }
}

// Hurley on sliotar: a hard crack of noise, the ringing modes of the ash, and a low knock of body.
std::vector<float> Puck(uint64_t seed, float seconds) {
  Rng rng(seed);
  std::vector<float> out(SampleCount(seconds), 0.0f);
  AddNoiseBurst(out, rng, 0.0f, 1.4f, 0.0012f, Biquad::HighPass(2500.0f));
  struct Mode {
    float hz, amp, decay;
  };
  constexpr std::array<Mode, 4> kModes{
      {{860, 1.0f, 0.040f}, {1530, 0.7f, 0.028f}, {2410, 0.45f, 0.018f}, {3620, 0.25f, 0.010f}}};
  // Each mode gets its own detune of up to 2 percent (860 Hz lands between about 843 and 877), so
  // a seed changes the colour of the strike and not just its pitch.
  for (const Mode& m : kModes) AddPartial(out, 0.0f, m.hz * (1.0f + 0.02f * rng.Signed()), m.amp, m.decay);
  AddPartial(out, 0.0f, 185.0f, 0.55f, 0.035f, 0.002f);
  AddNoiseBurst(out, rng, 0.001f, 0.35f, 0.02f, Biquad::BandPass(1200.0f, 2.0f));
  // Comes last because the amplitudes above are only proportions between the layers; their sum may
  // pass 1.
  Normalise(out);
  return out;
}

// Boot on football: a pitch-dropping thump and the slap of leather.
std::vector<float> Kick(uint64_t seed, float seconds) {
  Rng rng(seed);
  std::vector<float> out(SampleCount(seconds), 0.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    // Falls from 150 Hz towards 55 Hz; after 25 ms it is at 55 + 95 * 0.37, about 90 Hz.
    const float hz = 55.0f + 95.0f * std::exp(-t / 0.025f);
    // The phase is summed sample by sample because the pitch moves; sin(2 pi * hz * t) with a
    // changing hz would give the wrong pitch.
    phase += kTwoPi * hz / kSampleRate;
    out[i] += std::exp(-t / 0.07f) * std::min(1.0f, t / 0.002f) * std::sin(phase);
  }
  // The filter's centre (800 to 1000 Hz) is drawn before the burst's noise, since arguments are
  // evaluated before the call.
  AddNoiseBurst(out, rng, 0.0f, 0.9f, 0.008f, Biquad::BandPass(900.0f + 100.0f * rng.Signed(), 1.0f));
  AddPartial(out, 0.0f, 310.0f, 0.2f, 0.03f);
  Normalise(out);
  return out;
}

// Ball on a metal post: inharmonic partials of a struck tube, each a slowly beating pair.
std::vector<float> Post(uint64_t seed, float seconds) {
  Rng rng(seed);
  std::vector<float> out(SampleCount(seconds), 0.0f);
  // One draw shifts the whole tube, so the ratios between its partials stay fixed, unlike the
  // separately detuned modes of Puck.
  const float f0 = 395.0f * (1.0f + 0.02f * rng.Signed());
  struct Partial {
    float ratio, amp, decay;
  };
  constexpr std::array<Partial, 5> kPartials{{{1.0f, 1.0f, 0.55f},
                                              {2.76f, 0.6f, 0.38f},
                                              {5.40f, 0.4f, 0.24f},
                                              {8.93f, 0.25f, 0.14f},
                                              {13.34f, 0.15f, 0.08f}}};
  // The two copies lie 0.5 percent apart and so beat at that fraction of their pitch: about 2 Hz
  // for the 395 Hz partial, faster for the higher ones. Half the amplitude each lets a pair peak
  // at `amp`.
  for (const Partial& p : kPartials)
    for (float detune : {-0.0025f, 0.0025f})
      AddPartial(out, 0.0f, f0 * p.ratio * (1 + detune), p.amp * 0.5f, p.decay);
  AddNoiseBurst(out, rng, 0.0f, 0.8f, 0.002f, Biquad::HighPass(3000.0f));
  AddPartial(out, 0.0f, 120.0f, 0.35f, 0.03f, 0.001f);
  Normalise(out);
  return out;
}

// A referee's pea whistle: a bright tone warbling as the pea spins, with breath in it.
std::vector<float> Whistle(uint64_t seed, float seconds) {
  Rng rng(seed);
  std::vector<float> out(SampleCount(seconds), 0.0f);
  const float hz = 2850.0f * (1.0f + 0.02f * rng.Signed()), trill = 30.0f + 4.0f * rng.Signed();
  // Centred on the whistle's own pitch, so the breath noise colours the tone instead of hissing
  // apart from it.
  Biquad breath = Biquad::BandPass(hz, 5.0f);
  float phase = 0.0f;
  const float length = float(out.size()) / kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float warble = std::sin(kTwoPi * trill * t);
    phase += kTwoPi * hz * (1.0f + 0.035f * warble) / kSampleRate;
    // Linear fade-in over 25 ms and fade-out over the last 80 ms, measured from the buffer's real
    // length so that it ends near zero.
    const float env = std::min(1.0f, t / 0.025f) * std::min(1.0f, (length - t) / 0.08f);
    const float tone = std::sin(phase) + 0.18f * std::sin(2.0f * phase);
    // The warble that bends the pitch by 3.5 percent also swings the tone's level between 0.56 and
    // 1, in step with it.
    out[i] = env * ((0.78f + 0.22f * warble) * tone + 0.6f * breath.Process(rng.Signed()));
  }
  Normalise(out);
  return out;
}

// Crowds: many voices (saw waves through vowel formants), a roar of filtered noise and claps.
struct CrowdShape {
  int voices;
  float lowHz, highHz;  // the voices' pitch range
  float pitchEnd;       // pitch at the end relative to the start (a groan falls)
  // Centres in Hz of the three band-passes, mixed at 1, 0.7 and 0.35.
  std::array<float, 3> formants;
  float attack, release;  // of the whole crowd, seconds
  float roar;             // level of the noise roar
  float clapsPerSecond;
};

// Sums the raw voices into one buffer and filters that sum once, which gives the same result as
// filtering each voice, since the filters are linear, at a cost that does not grow with the number
// of voices.
std::vector<float> Crowd(uint64_t seed, float seconds, const CrowdShape& s) {
  Rng rng(seed);
  const size_t n = SampleCount(seconds);
  std::vector<float> voices(n, 0.0f), out(n, 0.0f);
  for (int v = 0; v < s.voices; ++v) {
    const float f0 = rng.Range(s.lowHz, s.highHz), onset = rng.Range(0.0f, 0.25f);
    const float vibHz = rng.Range(4.0f, 7.0f), vibDepth = rng.Range(0.005f, 0.02f);
    const float rise = rng.Range(0.05f, 0.3f), hold = rng.Range(0.5f, 1.0f) * seconds;
    const float amp = rng.Range(0.5f, 1.0f);
    // Counted in cycles from 0 to 1, not radians; the random start keeps the saws from lining up.
    float phase = rng.Uniform();
    // Vibrato from a rotating phasor and the release as a running product: no per-sample sin or exp.
    const float dw = kTwoPi * vibHz / kSampleRate, cw = std::cos(dw), sw = std::sin(dw);
    // Per-sample factor of an exponential release with a time constant of 0.25 s.
    const float fade = std::exp(-1.0f / (0.25f * kSampleRate));
    float vc = 1.0f, vs = 0.0f, release = 1.0f;
    // The bend is linear in time: a pitchEnd of 0.72 over 1.8 s lowers the pitch by about 0.156 of
    // its start per second.
    const float step = f0 / kSampleRate, bendPerSecond = (s.pitchEnd - 1.0f) / seconds;
    for (size_t i = SampleCount(onset); i < n; ++i) {
      const float t = float(i) / kSampleRate - onset;
      const float bend = 1.0f + bendPerSecond * std::min(seconds, t);
      phase += step * bend * (1.0f + vibDepth * vs);
      // One subtraction is enough, as a voice advances by far less than a cycle per sample.
      if (phase >= 1.0f) phase -= 1.0f;
      // Kept aside because the next line still needs the old cosine.
      const float nc = vc * cw - vs * sw;
      vs = vs * cw + vc * sw;
      vc = nc;
      if (t >= hold) release *= fade;
      voices[i] += amp * std::min(1.0f, t / rise) * release * (2.0f * phase - 1.0f);
    }
  }
  std::array<Biquad, 3> formant{Biquad::BandPass(s.formants[0], 4.0f), Biquad::BandPass(s.formants[1], 5.0f),
                                Biquad::BandPass(s.formants[2], 6.0f)};
  Biquad roar = Biquad::BandPass(1000.0f, 0.6f);
  Biquad clapTone = Biquad::BandPass(1800.0f, 1.2f);
  std::vector<float> claps(n, 0.0f);
  // Rounded down, so a rate of 0 gives no claps; 25 per second over 2.2 s gives 55.
  const int clapCount = int(s.clapsPerSecond * seconds);
  for (int c = 0; c < clapCount; ++c) {
    const size_t at = SampleCount(rng.Range(0.1f, seconds * 0.85f));
    const float amp = rng.Range(0.3f, 1.0f);
    // 12 ms is four decay times, where a clap has fallen to about 2 percent; `n` bounds those near
    // the end.
    for (size_t i = at; i < std::min(n, at + SampleCount(0.012f)); ++i)
      claps[i] += amp * std::exp(-float(i - at) / (0.003f * kSampleRate)) * rng.Signed();
  }
  // Unrelated voices add up roughly as the square root of their number, so 60 are scaled by about
  // 0.13. The max avoids dividing by zero when there are none.
  const float voiceGain = 1.0f / std::sqrt(float(std::max(1, s.voices)));
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    const float env = std::min(1.0f, t / s.attack) * std::min(1.0f, (seconds - t) / s.release);
    const float v = voices[i] * voiceGain;
    const float sung = formant[0].Process(v) + 0.7f * formant[1].Process(v) + 0.35f * formant[2].Process(v);
    // Claps bypass the crowd's envelope, so they keep their level while the voices and roar fade.
    out[i] = env * (sung + s.roar * roar.Process(rng.Signed())) + 0.5f * clapTone.Process(claps[i]);
  }
  Normalise(out, 0.89f, 0.002f, 0.02f);
  return out;
}

std::vector<float> PointCheer(uint64_t seed, float seconds) {
  return Crowd(seed, seconds, {60, 170.0f, 420.0f, 1.05f, {760, 1320, 2600}, 0.2f, 0.9f, 0.35f, 25.0f});
}
std::vector<float> GoalCheer(uint64_t seed, float seconds) {
  return Crowd(seed, seconds, {110, 190.0f, 520.0f, 1.12f, {800, 1400, 2700}, 0.15f, 1.3f, 0.5f, 60.0f});
}
// The only falling shape: a 260 Hz voice sinks towards 187 Hz, with no claps.
std::vector<float> WideGroan(uint64_t seed, float seconds) {
  return Crowd(seed, seconds, {60, 130.0f, 260.0f, 0.72f, {500, 860, 2400}, 0.12f, 0.8f, 0.2f, 0.0f});
}

// Interface click: a tiny bright tick.
std::vector<float> Click(uint64_t seed, float seconds) {
  Rng rng(seed);
  std::vector<float> out(SampleCount(seconds), 0.0f);
  AddPartial(out, 0.0f, 2200.0f, 1.0f, 0.004f, 0.0002f);
  AddPartial(out, 0.0f, 3500.0f, 0.5f, 0.002f, 0.0002f);
  AddNoiseBurst(out, rng, 0.0f, 0.4f, 0.001f, Biquad::HighPass(4000.0f));
  Normalise(out);
  return out;
}

constexpr std::array<SoundSpec, 8> kSpecs{{
    {"puck", 0.3f, Puck},
    {"kick", 0.35f, Kick},
    {"post", 1.4f, Post},
    {"whistle", 0.75f, Whistle},
    {"point_cheer", 2.2f, PointCheer},
    {"goal_cheer", 3.5f, GoalCheer},
    {"wide_groan", 1.8f, WideGroan},
    {"click", 0.06f, Click},
}};

}  // namespace

// The view stays valid for the whole run, since the table has static storage.
std::span<const SoundSpec> SoundSpecs() {
  return kSpecs;
}

std::vector<float> SynthesizeSound(std::string_view name, uint64_t seed) {
  for (const SoundSpec& s : kSpecs)
    if (s.name == name) return s.synth(seed, s.seconds);
  return {};
}

}  // namespace game::assets
