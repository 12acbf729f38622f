#pragma once
// Where the mixed sound goes. The window installs a device backend (SDL audio) that pulls samples
// from AudioMixer::Get() on its own thread; with none installed the null backend is used: it moves
// the voices on by each frame's real time, so that headless runs keep the same playing / stopped
// states a player would hear. AudioLog records every play in both cases.
namespace ft {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // True when a device pulls samples by itself (then FrameTick leaves the voices alone).
  virtual bool pullsSamples() const = 0;
  // All audio paused or resumed (a device may pause itself too).
  virtual void OnGlobalPause(bool /*paused*/) {}

  // Installs a backend (not owned); null restores the null backend.
  static void Install(AudioBackend* backend);
  static AudioBackend& Current();
  // Once a frame (repeated calls in one frame do nothing): the null backend advances the mixer by the
  // frame's real time. Audio sources call it from their frame update.
  static void FrameTick();
};

}  // namespace ft
