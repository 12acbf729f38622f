#pragma once
// Mixes the playing voices into the output. The main thread starts, stops and changes voices; the
// audio device's thread pulls samples with Mix / MixInt16. Both sides take one small mutex; Mix holds
// it only while it sums one buffer (no allocation, no waiting on anything else), so the audio thread
// never waits longer than one such buffer of the main thread's, and the main thread never waits on
// the device.
//
// Headless there is no device: the null backend calls Advance with each frame's real time instead,
// so voices still end (and sources stop playing) on time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ft {

using VoiceId = uint64_t;  // 0 is never a voice

struct VoiceParams {
  float volume = 1.0f;  // below 0 or not finite: silence
  float pitch = 1.0f;   // playback speed, clamped to 0.01..4
  bool loop = false;
};

class AudioMixer {
 public:
  static AudioMixer& Get();

  // Output format; the device sets it before it starts pulling.
  void SetFormat(int sampleRate, int channels);
  int sampleRate() const;
  int channels() const;

  // Starts a voice of `clip` from its beginning; `owner` groups the voices of one source.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, uint64_t owner);
  void Stop(VoiceId id);
  void StopOwner(uint64_t owner);
  void StopAll();
  void SetParams(VoiceId id, const VoiceParams& params);
  void SetPaused(VoiceId id, bool paused);
  // A voice is active from Play until it ends or is stopped (a paused voice stays active).
  bool IsActive(VoiceId id) const;
  // Seconds of its clip played so far (0 for an unknown voice).
  double Time(VoiceId id) const;
  int activeVoiceCount() const;

  // Pause of all audio: no voice advances and the output is silent.
  void SetGlobalPause(bool paused);
  bool globalPause() const;
  void SetMasterVolume(float volume);
  float masterVolume() const;

  // Audio thread: fills `frames` interleaved frames (channels() samples each), summed and clamped to -1..1.
  void Mix(float* out, int frames);
  void MixInt16(int16_t* out, int frames);
  // Moves every playing voice on by `seconds` without producing output (the null backend).
  void Advance(double seconds);

 private:
  struct Voice {
    VoiceId id;
    uint64_t owner;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0.0;  // in clip samples
    bool paused = false;
    bool done = false;
  };
  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id);
  void RemoveDone();
  static double Step(const Voice& v, int outRate);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  int sampleRate_ = 44100;
  int channels_ = 2;
  bool globalPause_ = false;
  float masterVolume_ = 1.0f;
};

}  // namespace ft
