/*
 * Holds weak handles keyed by raw pointer, so being listed does not keep a session alive.
 */
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace freetaker::server {

class HttpSession;

// The open connections, so that a shutdown can reach each of them.
class SessionRegistry {
 public:
  void Add(HttpSession* session, std::weak_ptr<HttpSession> handle) {
    std::lock_guard lock(mutex_);
    sessions_[session] = std::move(handle);
  }
  // Needs only the address, so it works even when the weak handle can no longer be locked.
  void Remove(HttpSession* session) {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
  }
  // The returned handles keep the sessions alive, so the caller can use them after the mutex is
  // released.
  std::vector<std::shared_ptr<HttpSession>> Live() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<HttpSession>> live;
    for (auto& [raw, weak] : sessions_) {
      if (auto session = weak.lock()) live.push_back(std::move(session));
    }
    return live;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
};

}  // namespace freetaker::server
