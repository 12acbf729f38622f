#pragma once

#include <memory>
#include <string>

#include "AccessLog.h"
#include "Clock.h"
#include "HttpServer.h"
#include "Leaderboard.h"
#include "LiveStats.h"
#include "LocalCalendar.h"
#include "Matchmaking.h"
#include "RateLimiter.h"
#include "Router.h"
#include "ServerConfig.h"
#include "ServerMetrics.h"
#include "Store.h"

namespace freetaker::server {

// The whole server wired together: store, services, router and HTTP front, serving on its threads.
class ServerApp {
 public:
  // Opens the store and starts serving; nullptr with a message in error on failure.
  static std::unique_ptr<ServerApp> Start(const ServerConfig& config, const Clock& clock, std::string& error);
  ~ServerApp();

  uint16_t Port() const { return http_->Port(); }
  void StopOnSignals() { http_->StopOnSignals(); }
  void Stop() { http_->Stop(); }
  void Wait() { http_->Wait(); }

 private:
  ServerApp(std::unique_ptr<Store> store, LocalCalendar calendar, std::unique_ptr<AccessLog> accessLog,
            TrustedProxies proxies, const ServerConfig& config, const Clock& clock);

  std::unique_ptr<Store> store_;
  std::unique_ptr<AccessLog> accessLog_;
  ServerMetrics metrics_;
  RateLimits limits_;
  LocalCalendar calendar_;
  Leaderboard leaderboard_;
  LiveStats liveStats_;
  Matchmaking matchmaking_;
  StaticFiles files_;
  Router router_;
  std::unique_ptr<HttpServer> http_;
};

}  // namespace freetaker::server
