#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

namespace freetaker::server {

// The server's counters, served on /metrics in the Prometheus text format.
class ServerMetrics {
 public:
  void ConnectionOpened() { ++openConnections_; }
  void ConnectionClosed() { --openConnections_; }
  // path: a path the server serves, or "other", so that strangers' paths cannot grow the table.
  void Request(std::string_view path, int status, double seconds);
  void StoreCall(double seconds) { storeCalls_.Observe(seconds); }
  void PostRefused(std::string_view reason);

  std::string Render() const;

 private:
  static constexpr std::array<double, 13> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,    0.25,  0.5,    1,     2.5,  5};
  struct Histogram {
    std::array<std::atomic<uint64_t>, kBounds.size() + 1> counts{};  // the last is above every bound
    std::atomic<uint64_t> micros{0};
    void Observe(double seconds);
    void Render(std::string& out, const char* name, const char* help) const;
  };

  // Orders (path, status) keys, owned or viewed alike, so that a count is found without a copy.
  struct PathStatusLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, int>(a.first, a.second) <
             std::pair<std::string_view, int>(b.first, b.second);
    }
  };

  std::atomic<int64_t> openConnections_{0};
  Histogram requests_, storeCalls_;
  // Counts are found under a shared lock and counted atomically; only a new key takes it alone.
  mutable std::shared_mutex countsMutex_;
  std::map<std::pair<std::string, int>, std::atomic<uint64_t>, PathStatusLess> byPathAndStatus_;
  mutable std::mutex mutex_;
  std::map<std::string, uint64_t, std::less<>> refusedPosts_;
};

}  // namespace freetaker::server
