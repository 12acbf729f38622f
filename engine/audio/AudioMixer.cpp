/*
 * Sums the playing voices into interleaved float or 16-bit output, or only moves their playheads
 * when no device pulls. Play appends a voice to voices_, Mix and Advance step its position, and a
 * voice that ends or is stopped by id or owner is only marked done. Marked voices count as gone at
 * once, but stay in the list until the next Play or StopAll erases them. The public methods share
 * this state under mutex_, while the private helpers expect the caller to hold it already.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ft {

namespace {
constexpr size_t kMaxVoices = 64;  // the oldest voice gives way beyond this
// Volume below 0 or not finite is silence; pitch is kept to 0.01..4, and one that is not a number
// plays at normal speed (it would send the playhead out of the clip).
VoiceParams Sane(VoiceParams p) {
  if (!std::isfinite(p.volume) || p.volume < 0.0f) p.volume = 0.0f;
  // NaN is tested first because clamp would hand it back unchanged; infinity clamps to 4.
  p.pitch = std::isnan(p.pitch) ? 1.0f : std::clamp(p.pitch, 0.01f, 4.0f);
  return p;
}
}  // namespace

AudioMixer& AudioMixer::Get() {
  static AudioMixer m;
  return m;
}

void AudioMixer::SetFormat(int sampleRate, int channels) {
  std::lock_guard lock(mutex_);
  // Step divides by this rate, so it is at least 1. The ceiling of 8 channels is also what the
  // buffer in MixInt16 is sized for.
  sampleRate_ = std::max(1, sampleRate);
  channels_ = std::clamp(channels, 1, 8);
}
int AudioMixer::sampleRate() const {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}
int AudioMixer::channels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, uint64_t owner) {
  // Mix and Advance wrap positions by the sample count and Time divides by the clip's rate, so
  // neither may be zero.
  if (!clip || clip->sampleCount() == 0 || clip->sampleRate <= 0) return 0;
  std::lock_guard lock(mutex_);
  // Ended voices go first, so that they never push out a live one at the limit.
  RemoveDone();
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  Voice v{nextId_++, owner, std::move(clip), Sane(params)};
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return v.done ? nullptr : &v;
  return nullptr;
}
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->Find(id));
}

void AudioMixer::RemoveDone() {
  // remove_if keeps the order of the rest, so the front of the list stays the oldest voice.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
                voices_.end());
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->done = true;
}

void AudioMixer::StopOwner(uint64_t owner) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.owner == owner) v.done = true;
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void AudioMixer::SetParams(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->params = Sane(params);
  }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

bool AudioMixer::IsActive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

double AudioMixer::Time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // The position wraps when a voice loops, so the time starts again with each pass.
  return v ? v->position / v->clip->sampleRate : 0.0;
}

int AudioMixer::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void AudioMixer::SetGlobalPause(bool paused) {
  std::lock_guard lock(mutex_);
  globalPause_ = paused;
}
bool AudioMixer::globalPause() const {
  std::lock_guard lock(mutex_);
  return globalPause_;
}
void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}
float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

// Clip samples to move per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by
// 0.5.
double AudioMixer::Step(const Voice& v, int outRate) {
  return static_cast<double>(v.params.pitch) * v.clip->sampleRate / outRate;
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(mutex_);
  const int ch = channels_;
  // Cleared before the pause test, so a paused mixer gives silence and not the buffer's old
  // contents.
  std::fill(out, out + static_cast<size_t>(frames) * ch, 0.0f);
  if (globalPause_) return;
  for (Voice& v : voices_) {
    if (v.done || v.paused) continue;
    const std::vector<float>* ready = v.clip->ReadySamples();
    if (!ready) continue;  // a clip still being made (a play makes it first, so only a race)
    const std::vector<float>& s = *ready;
    const double n = static_cast<double>(s.size());
    const double step = Step(v, sampleRate_);
    const float gain = v.params.volume * masterVolume_;
    for (int f = 0; f < frames; ++f) {
      // Linear interpolation between neighbouring samples (the next one wraps when looping).
      const size_t i = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      const float a = s[i];
      // Past the last sample a voice that does not loop fades towards 0. With a = 0.2, b = 0.6 and
      // frac = 0.25 the result is 0.3 before gain.
      const float b = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
      const float sample = (a + (b - a) * frac) * gain;
      for (int c = 0; c < ch; ++c) out[static_cast<size_t>(f) * ch + c] += sample;
      v.position += step;
      if (v.position >= n) {
        if (!v.params.loop) {
          v.done = true;
          break;
        }
        // Keeps the overshoot so that the loop stays in time: in a clip of 100 samples, 101.5
        // becomes 1.5.
        v.position = std::fmod(v.position, n);
      }
    }
  }
  // Clamped only once all voices are in: 0.8 + 0.7 - 0.6 stays 0.9, where clamping after each
  // voice would give 0.4.
  for (size_t k = 0; k < static_cast<size_t>(frames) * ch; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

// Converts in chunks through a stack buffer, so nothing is allocated: 600 frames become 256, 256
// and 88. Mix locks mutex_ itself and the mutex is not recursive, so this method must not hold it
// around the call.
void AudioMixer::MixInt16(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  constexpr int kChunk = 256;
  float buffer[kChunk * 8];
  const int ch = channels();
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunk, frames - done);
    Mix(buffer, n);
    for (int k = 0; k < n * ch; ++k)
      out[static_cast<size_t>(done) * ch + k] = static_cast<int16_t>(std::lround(buffer[k] * 32767.0f));
    done += n;
  }
}

void AudioMixer::Advance(double seconds) {
  if (seconds <= 0.0) return;
  std::lock_guard lock(mutex_);
  if (globalPause_) return;
  for (Voice& v : voices_) {
    if (v.done || v.paused) continue;
    const double n = static_cast<double>(v.clip->sampleCount());
    // Half a second at pitch 2 of a 44100 Hz clip moves 44100 samples.
    v.position += seconds * v.params.pitch * v.clip->sampleRate;
    if (v.position >= n) {
      if (v.params.loop)
        v.position = std::fmod(v.position, n);
      else
        v.done = true;
    }
  }
}

}  // namespace ft
