#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace freetaker::server {

// A token bucket per client address: each address may make perMinute requests a minute, in bursts of
// up to a minute's worth. Addresses whose bucket has refilled are forgotten when the table grows.
class RateLimiter {
 public:
  using Time = std::chrono::steady_clock::time_point;

  // perMinute 0 lets every request through.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  // 0 when the address may go ahead (and is charged one request); otherwise the whole seconds until
  // it may.
  int Charge(const std::string& address, Time now);

 private:
  static constexpr size_t kForgetAbove = 100000;
  struct Bucket {
    double tokens;
    Time at;
  };
  double Refilled(const Bucket& bucket, Time now) const;

  const int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

// The limits of the requests that write: score posts, new head-to-head games and live-statistics reports.
struct RateLimits {
  RateLimiter posts;
  RateLimiter games;
  RateLimiter stats;
};

}  // namespace freetaker::server
