/*
 * Holds the current backend, which is never null because Install falls back to gNull, and moves
 * the mixer on for backends that do not pull samples.
 */
#include "engine/audio/AudioBackend.h"

#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Time.h"

namespace ft {

namespace {
class NullAudioBackend : public AudioBackend {
 public:
  bool pullsSamples() const override { return false; }
};

NullAudioBackend gNull;
AudioBackend* gBackend = &gNull;
uint64_t gLastTickFrame = 0;
}  // namespace

void AudioBackend::Install(AudioBackend* backend) {
  gBackend = backend ? backend : &gNull;
}
AudioBackend& AudioBackend::Current() {
  return *gBackend;
}

void AudioBackend::FrameTick() {
  const uint64_t frame = Time::frameCount();
  // Without this check, two sources ticking in one frame would advance the voices twice.
  if (frame == gLastTickFrame) return;
  gLastTickFrame = frame;
  if (!gBackend->pullsSamples()) AudioMixer::Get().Advance(Time::unscaledDeltaTime());
}

}  // namespace ft
