#include "engine/runtime/Random.h"

#include <cmath>
#include <random>

namespace ft {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(1u);
  return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Gen().seed(seed);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Draw over 2^24 steps so that both ends can come out.
  const uint32_t r = Gen()() >> 8;
  // lerp gives exactly max at the top step, where min + (max - min) * 1 can round past it.
  return std::lerp(min, max, static_cast<float>(r) / static_cast<float>((1u << 24) - 1));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Gen());
}

float Random::value() {
  return Range(0.0f, 1.0f);
}

}  // namespace ft
