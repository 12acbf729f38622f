/*
 * Counts requests, refused posts and open connections, and sorts durations into histograms, while
 * server threads run side by side. Render writes them all as one text. Histograms and the
 * connection gauge are atomics; the two maps have a lock each, and Render takes these one after
 * the other. Its output is therefore not a snapshot of a single moment.
 */
#include "ServerMetrics.h"

#include <cstdio>

namespace freetaker::server {
namespace {

// Escapes backslash, quote and newline, which would otherwise break the quoted label value.
std::string Label(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

// Bounds are inclusive: 0.005 s goes under the bound 0.005, 0.006 s under 0.01, and anything above
// 5 s in the extra last slot. Seconds must not be negative, as the sum is unsigned.
void ServerMetrics::Histogram::Observe(double seconds) {
  size_t bucket = 0;
  while (bucket < kBounds.size() && seconds > kBounds[bucket]) ++bucket;
  counts[bucket].fetch_add(1, std::memory_order_relaxed);
  // The sum is kept in whole microseconds, so one integer addition is enough; the fraction is
  // dropped.
  micros.fetch_add(static_cast<uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

void ServerMetrics::Histogram::Render(std::string& out, const char* name, const char* help) const {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " histogram\n";
  uint64_t total = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    // Each slot holds its own range, but the format wants running totals: slots 2, 0, 1 come out
    // as 2, 2, 3.
    total += counts[i].load(std::memory_order_relaxed);
    const std::string le = i < kBounds.size() ? Number(kBounds[i]) : "+Inf";
    out += std::string(name) + "_bucket{le=\"" + le + "\"} " + std::to_string(total) + "\n";
  }
  out += std::string(name) + "_sum " + Number(micros.load(std::memory_order_relaxed) / 1e6) + "\n";
  // Uses the total just added up, so the count equals the +Inf bucket even while other threads
  // observe.
  out += std::string(name) + "_count " + std::to_string(total) + "\n";
}

void ServerMetrics::Request(std::string_view path, int status, double seconds) {
  requests_.Observe(seconds);
  const std::pair<std::string_view, int> key(path, status);
  {
    std::shared_lock lock(countsMutex_);
    // The shared lock is enough, since the map itself does not change and the counter is atomic.
    if (auto it = byPathAndStatus_.find(key); it != byPathAndStatus_.end()) {
      it->second.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
  std::unique_lock lock(countsMutex_);
  // Another thread may have added the key between the two locks; try_emplace then returns that
  // entry, and neither count is lost.
  byPathAndStatus_.try_emplace(std::pair(std::string(path), status)).first->second.fetch_add(1);
}

void ServerMetrics::PostRefused(std::string_view reason) {
  std::lock_guard lock(mutex_);
  // The map compares views directly, so a string is built only for a new reason.
  auto it = refusedPosts_.find(reason);
  if (it == refusedPosts_.end()) it = refusedPosts_.emplace(std::string(reason), 0).first;
  ++it->second;
}

std::string ServerMetrics::Render() const {
  std::string out =
      "# HELP freetaker_http_requests_total Requests answered, by path and status.\n"
      "# TYPE freetaker_http_requests_total counter\n";
  {
    std::shared_lock lock(countsMutex_);
    for (const auto& [key, count] : byPathAndStatus_) {
      out += "freetaker_http_requests_total{path=\"" + Label(key.first) + "\",status=\"" +
             std::to_string(key.second) + "\"} " + std::to_string(count.load(std::memory_order_relaxed)) +
             "\n";
    }
  }
  {
    std::lock_guard lock(mutex_);
    out +=
        "# HELP freetaker_posts_refused_total Score posts refused, by reason.\n"
        "# TYPE freetaker_posts_refused_total counter\n";
    for (const auto& [reason, count] : refusedPosts_) {
      out +=
          "freetaker_posts_refused_total{reason=\"" + Label(reason) + "\"} " + std::to_string(count) + "\n";
    }
  }
  requests_.Render(out, "freetaker_http_request_duration_seconds",
                   "Time from a request's arrival to its answer.");
  storeCalls_.Render(
      out, "freetaker_store_call_duration_seconds",
      "Time of the requests answered through the store, from the store's queue to the answer.");
  out +=
      "# HELP freetaker_open_connections Client connections open now.\n"
      "# TYPE freetaker_open_connections gauge\n"
      "freetaker_open_connections " +
      std::to_string(openConnections_.load()) + "\n";
  return out;
}

}  // namespace freetaker::server
