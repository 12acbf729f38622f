/*
 * Opens an SDL output and feeds it from the mixer through a callback. Open leaves the device
 * paused and records the format obtained; Start passes that on and begins playback; Close undoes
 * both and may be called repeatedly.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/device/Debug.h"

namespace ft {

SdlAudioDevice::~SdlAudioDevice() {
  Close();
}

bool SdlAudioDevice::Open(int sampleRate) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = std::string("no sound: ") + SDL_GetError();
    Debug::Log("audio", problem_);
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms at 44100 Hz
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = this;
  // SDL converts the sample format if the card wants another; rate and channels we follow.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    problem_ = std::string("no sound device: ") + SDL_GetError();
    Debug::Log("audio", problem_);
    // Balances the init above, since Close does nothing without a device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  floatSamples_ = have.format == AUDIO_F32SYS;
  channels_ = have.channels;
  rate_ = have.freq;
  return true;
}

void SdlAudioDevice::Start() {
  if (!device_) return;
  // The mixer must know the rate and channels before unpausing lets Pull run.
  AudioMixer::Get().SetFormat(rate_, channels_);
  AudioBackend::Install(this);
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread: no pull runs after this
  device_ = 0;
  // Uninstalls only itself, leaving another installed backend in place.
  if (&AudioBackend::Current() == this) AudioBackend::Install(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  // Mixers take frames, not bytes: 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024.
  if (d->floatSamples_)
    AudioMixer::Get().Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / d->channels_);
  else
    AudioMixer::Get().MixInt16(reinterpret_cast<int16_t*>(stream),
                               bytes / int(sizeof(int16_t)) / d->channels_);
}

}  // namespace ft
