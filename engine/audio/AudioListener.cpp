/*
 * Passes pause and volume on to the mixer and reads them back from there; a pause also goes to the
 * current backend, after the mixer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace ft {

void AudioListener::SetPause(bool paused) {
  AudioMixer::Get().SetGlobalPause(paused);
  AudioBackend::Current().OnGlobalPause(paused);
}
bool AudioListener::pause() {
  return AudioMixer::Get().globalPause();
}
void AudioListener::SetVolume(float volume) {
  AudioMixer::Get().SetMasterVolume(volume);
}
float AudioListener::volume() {
  return AudioMixer::Get().masterVolume();
}

}  // namespace ft
