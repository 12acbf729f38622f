#include "engine/audio/AudioClip.h"

namespace ft {

const std::vector<float>& LazySamples::Get() {
  std::call_once(once_, [this] {
    samples_ = make_();
    samples_.resize(count_, 0.0f);  // the length promised before: what timed the clip headless
    make_ = nullptr;
    ready_.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace ft
