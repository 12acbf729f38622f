#pragma once
// The few signal-processing pieces the sound synthesizer needs: a biquad filter, decaying partials
// and peak normalisation. Buffers are mono floats at kSampleRate.
#include <cmath>
#include <vector>

namespace game::assets {

inline constexpr int kSampleRate = 44100;

// Second-order filter (the usual cookbook forms), direct form I.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);  // unit gain at the centre

  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Samples for `seconds` of sound.
inline size_t SampleCount(float seconds) {
  return static_cast<size_t>(seconds * kSampleRate + 0.5f);
}

// Adds a sine partial starting at `start` seconds: amplitude * exp(-t / decay), with a short attack.
void AddPartial(std::vector<float>& out, float start, float hz, float amplitude, float decay,
                float attack = 0.0005f);
// Scales so that the largest magnitude is `peak`; fades the first and last `fade` seconds.
void Normalise(std::vector<float>& out, float peak = 0.89f, float fadeIn = 0.0002f, float fadeOut = 0.005f);

}  // namespace game::assets
