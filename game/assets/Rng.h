#pragma once
// A small deterministic generator (SplitMix64) so that every picture and sound is the same for
// the same seed on every platform and standard library.
#include <cstdint>

namespace game::assets {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Uniform() { return float(Next() >> 40) / float(1ull << 24); }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  // Uniform in [-1, 1): white noise.
  float Signed() { return 2.0f * Uniform() - 1.0f; }

 private:
  uint64_t state_;
};

}  // namespace game::assets
