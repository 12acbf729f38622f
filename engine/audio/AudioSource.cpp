/*
 * Drives the shared mixer for one scene component. The clip started by Play is tracked by its
 * voice id in main_, while one-shots are known to the mixer only by the owner key, which is this
 * object's address. Pausing, time and parameter updates therefore reach the main voice alone, and
 * Stop reaches them all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLog.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {
void Log(const AudioSource& s, const AudioClip& clip, bool oneShot, float volume) {
  AudioLog::Record(AudioLogEntry{Time::time(), clip.name, s.gameObject()->name,
                                 Ref<GameObject>(s.gameObject()), oneShot, volume});
}
// A device hears the samples, so they are made before the voice starts; the null backend only times
// the clip, so headless runs never make them.
void MakeReady(const AudioClip& clip) {
  if (AudioBackend::Current().pullsSamples()) clip.Prepare();
}
}  // namespace

VoiceParams AudioSource::Params() const {
  // Mute is sent as volume 0, so a muted clip keeps moving and is heard from its current place
  // when unmuted.
  return VoiceParams{mute ? 0.0f : volume, pitch, loop};
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Debug::Log("audio", "cannot play \"" + clip->name + "\" on inactive \"" + gameObject()->name + "\"");
    return;
  }
  MakeReady(*clip);
  AudioMixer& m = AudioMixer::Get();
  // Ends only the previous main voice, leaving one-shots running; an id of 0 matches no voice.
  m.Stop(main_);
  sent_ = Params();
  main_ = m.Play(clip, sent_, ownerKey());
  paused_ = false;
  Log(*this, *clip, false, volume);
}

void AudioSource::Stop() {
  AudioMixer::Get().StopOwner(ownerKey());
  main_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!main_) return;
  AudioMixer::Get().SetPaused(main_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!main_) return;
  AudioMixer::Get().SetPaused(main_, false);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  // main_ keeps its id after the clip has ended, so the mixer has to be asked.
  return main_ && !paused_ && AudioMixer::Get().IsActive(main_);
}

float AudioSource::time() const {
  return static_cast<float>(AudioMixer::Get().Time(main_));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Debug::Log("audio", "cannot play \"" + oneShot->name + "\" on inactive \"" + gameObject()->name + "\"");
    return;
  }
  MakeReady(*oneShot);
  // Fixed for the whole one-shot, since Update sends later changes to main_ only.
  const float v = (mute ? 0.0f : volume) * volumeScale;
  AudioMixer::Get().Play(oneShot, VoiceParams{v, pitch, false}, ownerKey());
  Log(*this, *oneShot, true, volume * volumeScale);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  AudioBackend::FrameTick();
  const VoiceParams p = Params();
  // Compared with what was last sent, so an unchanged source does not take the mixer's lock for
  // this.
  if (main_ && (p.volume != sent_.volume || p.pitch != sent_.pitch || p.loop != sent_.loop)) {
    AudioMixer::Get().SetParams(main_, p);
    sent_ = p;
  }
}

void AudioSource::OnDestroy() {
  // The owner key is an address that a later source may get, so no voice may remain under it.
  Stop();
}

}  // namespace ft
