#pragma once
// The player's sound volume, kept in the store ("sound volume", 0..1; absent means full volume)
// and applied to all audio output.
namespace game::menu {

inline constexpr float kVolumeStep = 0.1f;

float StoredSoundVolume();
// Stores the volume (clamped to 0..1, rounded to a tenth) and applies it.
void SetSoundVolume(float volume);
// Applies the stored volume (at start-up, before any scene plays).
void ApplySoundVolume();

}  // namespace game::menu
