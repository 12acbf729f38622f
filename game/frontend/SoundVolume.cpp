/*
 * Reads, stores and applies the sound volume, with the store as the single source for what is
 * applied.
 */
#include "game/frontend/SoundVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "game/frontend/MenuSignals.h"

namespace game::menu {

float StoredSoundVolume() {
  const float v = kSoundVolume.Exists() ? kSoundVolume.Get() : 1.0f;
  // Clamping would let a stored NaN through, so a value that is not finite becomes full volume.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void SetSoundVolume(float volume) {
  // Rounding to tenths stops float error from building up over repeated steps; 0.34 is stored as
  // 0.3.
  kSoundVolume.Set(std::round(std::clamp(volume, 0.0f, 1.0f) * 10.0f) / 10.0f);
  ApplySoundVolume();
}

void ApplySoundVolume() {
  ft::AudioListener::SetVolume(StoredSoundVolume());
}

}  // namespace game::menu
