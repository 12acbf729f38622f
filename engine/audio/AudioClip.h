#pragma once
// A sound as mono PCM samples (-1..1) at its sample rate. Samples are either given at once or made
// on first use (Prepare): a clip that is costly to make knows its length before, so that headless
// runs time it without ever making it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ft {

// Samples made once, by the first thread that asks; others asking meanwhile wait for them.
class LazySamples {
 public:
  LazySamples(size_t count, std::function<std::vector<float>()> make)
      : count_(count), make_(std::move(make)) {}
  size_t count() const { return count_; }
  // Makes the samples if not yet made (exactly count() of them).
  const std::vector<float>& Get();
  // The samples if made, else null; never waits.
  const std::vector<float>* IfReady() const {
    return ready_.load(std::memory_order_acquire) ? &samples_ : nullptr;
  }

 private:
  size_t count_;
  std::function<std::vector<float>()> make_;
  std::once_flag once_;
  std::vector<float> samples_;
  std::atomic<bool> ready_{false};
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;         // given at once (unused when `lazy` is set)
  std::shared_ptr<LazySamples> lazy;  // made on first use

  size_t sampleCount() const { return lazy ? lazy->count() : samples.size(); }
  // The samples, made now if they are not yet.
  const std::vector<float>& Samples() const { return lazy ? lazy->Get() : samples; }
  // The samples if they exist without making them, else null.
  const std::vector<float>* ReadySamples() const { return lazy ? lazy->IfReady() : &samples; }
  void Prepare() const { Samples(); }

  // Seconds.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace ft
