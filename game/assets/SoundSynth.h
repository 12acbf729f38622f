#pragma once
// The game's sounds, synthesized: each clip is a pure function of its name and a seed, mono at
// kSampleRate, normalised to a peak of 0.89 with soft ends (no clipping, no click at the end).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/assets/Dsp.h"

namespace game::assets {

struct SoundSpec {
  std::string_view name;
  float seconds;  // the clip's length
  std::vector<float> (*synth)(uint64_t seed, float seconds);
};

// "puck" (hurley strike), "kick", "post", "whistle", "point_cheer", "goal_cheer", "wide_groan", "click".
std::span<const SoundSpec> SoundSpecs();
// The clip's samples; empty for a name not in SoundSpecs().
std::vector<float> SynthesizeSound(std::string_view name, uint64_t seed = 1);

}  // namespace game::assets
