#pragma once
// A sound as mono PCM samples (-1..1) at its sample rate.
#include <string>
#include <vector>

namespace ft {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  // Seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace ft
