/*
 * Holds the installed provider and a mutex-guarded callback queue that any thread may fill and the
 * frame loop empties.
 */
#include "engine/ads/AdsPlatform.h"

#include <mutex>
#include <vector>

#include "engine/ads/NullAdsProvider.h"

namespace ft {

namespace {
std::mutex gQueueMutex;
std::vector<std::function<void()>> gQueue;

AdsPlatform*& Installed() {
  static AdsPlatform* p = nullptr;
  return p;
}
}  // namespace

void AdsPlatform::Install(AdsPlatform* provider) {
  Installed() = provider;
}

AdsPlatform& AdsPlatform::Current() {
  static NullAdsProvider fallback;
  return Installed() ? *Installed() : fallback;
}

void AdsPlatform::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(gQueueMutex);
  gQueue.push_back(std::move(fn));
}

void AdsPlatform::DispatchPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gQueueMutex);
    // Swapping the queue out lets callbacks run with the lock released; otherwise one that calls
    // Post would lock the same non-recursive mutex twice.
    batch.swap(gQueue);
  }
  for (auto& fn : batch) fn();
}

}  // namespace ft
