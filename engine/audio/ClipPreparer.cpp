/*
 * Prepares clips on one worker thread, which checks stop_ before each clip; the destructor sets
 * stop_, then joins the worker.
 */
#include "engine/audio/ClipPreparer.h"

namespace ft {

ClipPreparer::~ClipPreparer() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void ClipPreparer::Start(std::vector<std::shared_ptr<const AudioClip>> clips) {
  if (worker_.joinable()) return;
  worker_ = std::thread([this, clips = std::move(clips)] {
    for (const auto& clip : clips) {
      if (stop_) return;
      if (clip) clip->Prepare();
    }
  });
}

}  // namespace ft
