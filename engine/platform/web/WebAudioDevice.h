#pragma once
// Sound in the browser: a Web Audio context whose script processor pulls stereo samples from the
// mixer on the page's thread. Browsers start a page's sound only after the player touches it, so the
// context is resumed at the first touch, click or key. Without Web Audio the game stays silent.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ft {

class WebAudioDevice : public AudioBackend {
 public:
  WebAudioDevice() = default;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;
  ~WebAudioDevice() override;

  bool Open();
  void Close();
  bool pullsSamples() const override { return open_; }
  // The page was hidden or shown again: its sound stops and goes on with it.
  void SetPageHidden(bool hidden);

  // The page's processor asks for `frames` stereo frames; returns the interleaved samples.
  const float* Pull(int frames);

 private:
  bool open_ = false;
  std::vector<float> buffer_;
};

}  // namespace ft
