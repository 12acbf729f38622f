/*
 * Works out refills from the time elapsed at each charge, so no timer runs, and one mutex guards
 * the whole table.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace freetaker::server {

double RateLimiter::Refilled(const Bucket& bucket, Time now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.at).count();
  return std::min<double>(perMinute_, bucket.tokens + seconds * perMinute_ / 60.0);
}

int RateLimiter::Charge(const std::string& address, Time now) {
  if (perMinute_ <= 0) return 0;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kForgetAbove) {
    // A full bucket holds what a new address would get, so dropping it changes no answer.
    std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= perMinute_; });
  }
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
  Bucket& bucket = it->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.at = now;
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  // At 6 a minute, a bucket holding 0.25 tokens waits 0.75 * 60 / 6 = 7.5, rounded up to 8
  // seconds.
  return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) * 60.0 / perMinute_)));
}

}  // namespace freetaker::server
