#pragma once
// Makes the samples of clips on a worker thread, so that their first plays need not wait for them
// (a play that comes first makes its clip itself, or waits for the worker to finish it).
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ft {

class ClipPreparer {
 public:
  ClipPreparer() = default;
  ClipPreparer(const ClipPreparer&) = delete;
  ClipPreparer& operator=(const ClipPreparer&) = delete;
  // Stops after the clip in hand and waits for the worker.
  ~ClipPreparer();

  // Starts the worker on `clips`, in order; a second call while one runs is ignored.
  void Start(std::vector<std::shared_ptr<const AudioClip>> clips);

 private:
  std::thread worker_;
  std::atomic<bool> stop_{false};
};

}  // namespace ft
