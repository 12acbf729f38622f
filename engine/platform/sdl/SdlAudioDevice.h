#pragma once
// The sound card: an SDL audio device at 44100 Hz stereo that pulls its samples from the mixer on
// SDL's audio thread. Without a usable device the game stays silent (the null backend keeps the
// voices' timing); that is never an error for the player.
#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace ft {

class SdlAudioDevice : public AudioBackend {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  // Opens the default output, paused; false (and silence) when there is none. Opening can take a
  // good part of a second (the system's sound servers and cards are probed), so it may run on a
  // worker thread; Start() then follows on the game's thread.
  bool Open(int sampleRate = 44100);
  // Installs this backend for the mixer and lets the device pull samples (after a successful Open).
  void Start();
  void Close();
  bool isOpen() const { return device_ != 0; }
  const std::string& problem() const { return problem_; }

  bool pullsSamples() const override { return device_ != 0; }

 private:
  static void Pull(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  bool floatSamples_ = true;
  int channels_ = 2;
  int rate_ = 44100;
  std::string problem_;
};

}  // namespace ft
