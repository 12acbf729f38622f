#pragma once
// Seedable random numbers for the game: one generator for the whole process.
#include <cstdint>

namespace ft {

struct Random {
  static void InitState(uint32_t seed);
  // Uniform float in [min, max] (both ends included).
  static float Range(float min, float max);
  // Uniform whole number in [min, max) (max excluded); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [0, 1].
  static float value();
};

}  // namespace ft
