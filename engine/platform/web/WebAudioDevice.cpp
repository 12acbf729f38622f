/*
 * Plays the mixer's output through a Web Audio script processor. Open creates the page's audio
 * context, sets AudioMixer to its sample rate, then registers the device in gDevice and as the
 * audio backend. From then on the processor calls ft_web_audio_pull, which reaches Pull through
 * gDevice. Close takes these registrations down again and does nothing on a device that is not
 * open.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioMixer.h"
#include "engine/device/Debug.h"

namespace {

ft::WebAudioDevice* gDevice = nullptr;

// Returns the context's sample rate, 0 when the browser has no Web Audio.
// clang-format off
EM_JS(int, JsAudioOpen, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const context = new Context();
  const node = context.createScriptProcessor(1024, 0, 2);
  node.onaudioprocess = (e) => {
    const out = e.outputBuffer;
    const frames = out.length;
    const at = Module._ft_web_audio_pull(frames) >> 2;
    const left = out.getChannelData(0), right = out.getChannelData(1);
    let peak = 0;
    for (let i = 0; i < frames; ++i) {
      // The shift by 2 turned the byte address into a float index, and samples are interleaved:
      // frame 3 is read from at + 6 and at + 7.
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
      peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    }
    Module.ftAudio.peak = Math.max(Module.ftAudio.peak, peak);  // the loudest sample so far
  };
  node.connect(context.destination);
  const resume = () => {
    if (context.state !== "running") context.resume();
  };
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, resume, {capture : true});
  Module.ftAudio = {context : context, node : node, peak : 0};
  return context.sampleRate;
});
// clang-format on

// clang-format off
EM_JS(void, JsAudioPause, (int paused), {
  const a = Module.ftAudio;
  if (a) paused ? a.context.suspend() : a.context.resume();
});
// clang-format on

// clang-format off
EM_JS(void, JsAudioClose, (), {
  const a = Module.ftAudio;
  if (!a) return;
  a.node.disconnect();
  a.context.close();
  delete Module.ftAudio;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* ft_web_audio_pull(int frames) {
  return gDevice ? gDevice->Pull(frames) : nullptr;
}

namespace ft {

WebAudioDevice::~WebAudioDevice() {
  Close();
}

bool WebAudioDevice::Open() {
  Close();
  const int rate = JsAudioOpen();
  if (rate <= 0) {
    Debug::Log("audio", "no sound: the browser has no Web Audio");
    return false;
  }
  // The mixer must have the context's rate before the first pull. Pulls run on the page's thread,
  // so none can arrive until Open has returned.
  AudioMixer::Get().SetFormat(rate, 2);
  gDevice = this;
  open_ = true;
  AudioBackend::Install(this);
  return true;
}

void WebAudioDevice::Close() {
  if (!open_) return;
  JsAudioClose();
  open_ = false;
  gDevice = nullptr;
  // Another backend installed in the meantime stays in place.
  if (&AudioBackend::Current() == this) AudioBackend::Install(nullptr);
}

void WebAudioDevice::SetPageHidden(bool hidden) {
  if (open_) JsAudioPause(hidden);
}

const float* WebAudioDevice::Pull(int frames) {
  // 1024 frames need 2048 floats. The returned pointer holds only until the next Pull, which may
  // reallocate the buffer.
  buffer_.assign(size_t(frames) * 2, 0.0f);
  AudioMixer::Get().Mix(buffer_.data(), frames);
  return buffer_.data();
}

}  // namespace ft
