#pragma once
// Plays clips on its object. Play restarts the source's clip; PlayOneShot layers a clip on top
// without touching it. Stop or destroying the object silences all of its voices.
// Changes to volume, pitch and loop reach the playing clip at the next frame update.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace ft {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` when the source starts
  bool mute = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // The source's clip is sounding (not paused, not ended).
  bool isPlaying() const;
  // Seconds into the source's clip.
  float time() const;
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  VoiceParams Params() const;
  uint64_t ownerKey() const { return reinterpret_cast<uintptr_t>(this); }
  VoiceId main_ = 0;
  bool paused_ = false;
  VoiceParams sent_;
};

}  // namespace ft
