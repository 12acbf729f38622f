/*
 * Provides the building blocks for synthesised sounds: filter coefficients, decaying sine partials
 * and a final level pass. AddPartial mixes into the buffer, so several partials can be stacked in
 * one. Normalise scales the whole buffer by its loudest sample, so it belongs after the last sound
 * is mixed in.
 */
#include "game/assets/Dsp.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace game::assets {

namespace {
struct Coeffs {
  float w, cs, alpha;
};
// The clamp keeps w above zero and below pi, so the sine and therefore alpha stay positive for a
// positive q.
Coeffs Prepare(float hz, float q) {
  const float w = glm::two_pi<float>() * std::clamp(hz, 10.0f, kSampleRate * 0.45f) / kSampleRate;
  return {w, std::cos(w), std::sin(w) / (2.0f * q)};
}
}  // namespace

// Dividing by a0 makes the leading feedback coefficient 1, so it need not be stored. A constant
// input passes with gain 1.
Biquad Biquad::LowPass(float hz, float q) {
  const Coeffs c = Prepare(hz, q);
  const float a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 - c.cs) / 2 / a0;
  f.b1_ = (1 - c.cs) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c.cs / a0;
  f.a2_ = (1 - c.alpha) / a0;
  return f;
}

// The b coefficients sum to zero, so a constant offset is removed.
Biquad Biquad::HighPass(float hz, float q) {
  const Coeffs c = Prepare(hz, q);
  const float a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 + c.cs) / 2 / a0;
  f.b1_ = -(1 + c.cs) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c.cs / a0;
  f.a2_ = (1 - c.alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  const Coeffs c = Prepare(hz, q);
  const float a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = c.alpha / a0;
  f.b1_ = 0;
  f.b2_ = -c.alpha / a0;
  f.a1_ = -2 * c.cs / a0;
  f.a2_ = (1 - c.alpha) / a0;
  return f;
}

void AddPartial(std::vector<float>& out, float start, float hz, float amplitude, float decay, float attack) {
  const size_t first = SampleCount(start);
  const float w = glm::two_pi<float>() * hz / kSampleRate;
  // Stop once the partial has fallen below -100 dB.
  const size_t last = std::min(out.size(), first + SampleCount(decay * 11.5f));
  // A start past the end of the buffer leaves first at or above last, and nothing is added.
  for (size_t i = first; i < last; ++i) {
    const float t = float(i - first) / kSampleRate;
    const float env = std::exp(-t / decay) * std::min(1.0f, t / attack);
    out[i] += amplitude * env * std::sin(w * float(i - first));
  }
}

void Normalise(std::vector<float>& out, float peak, float fadeIn, float fadeOut) {
  float maxAbs = 0.0f;
  for (float s : out) maxAbs = std::max(maxAbs, std::abs(s));
  // A silent or empty buffer has no peak to divide by.
  if (maxAbs <= 0.0f) return;
  const float k = peak / maxAbs;
  const size_t in = std::min(out.size(), SampleCount(fadeIn)),
               fo = std::min(out.size(), SampleCount(fadeOut));
  for (size_t i = 0; i < out.size(); ++i) {
    float g = k;
    if (i < in) g *= float(i) / in;
    // With fo = 4 the last four samples are scaled by 3/4, 2/4, 1/4 and 0, so the sound ends on
    // silence without a click.
    if (i + fo >= out.size() && fo > 0) g *= float(out.size() - 1 - i) / fo;
    out[i] *= g;
  }
}

}  // namespace game::assets
