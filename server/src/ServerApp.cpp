/*
 * Start checks the configuration and opens each part in turn, giving up at the first failure. Only
 * then does it build the app, listen and start the threads, so no request arrives before
 * everything is in place.
 */
#include "ServerApp.h"

#include <filesystem>
#include <iostream>

#include "StoreFactory.h"

namespace freetaker::server {

// Members are initialised in the order the class declares them, not the order of this list. The
// services take references to store_ and calendar_, and the router to the services, so those
// declarations must keep their order.
ServerApp::ServerApp(std::unique_ptr<Store> store, LocalCalendar calendar,
                     std::unique_ptr<AccessLog> accessLog, TrustedProxies proxies, const ServerConfig& config,
                     const Clock& clock)
    : store_(std::move(store)),
      accessLog_(std::move(accessLog)),
      limits_{RateLimiter(config.postsPerMinute), RateLimiter(config.gamesPerMinute),
              RateLimiter(config.statsPerMinute)},
      calendar_(std::move(calendar)),
      leaderboard_(*store_, clock, calendar_, config.secret),
      liveStats_(*store_, clock, calendar_),
      matchmaking_(*store_, clock, config.recordingsPerScore),
      files_(config.webRoot),
      router_(leaderboard_, liveStats_, matchmaking_, metrics_, limits_),
      http_(std::make_unique<HttpServer>(router_, config.maxClientConnections, std::move(proxies),
                                         accessLog_.get(), metrics_, store_->ConcurrentCalls() + 1)) {
  router_.ServeFiles(&files_);
}

ServerApp::~ServerApp() {
  // The HTTP front goes first: its threads call into everything else.
  http_.reset();
}

std::unique_ptr<ServerApp> ServerApp::Start(const ServerConfig& config, const Clock& clock,
                                            std::string& error) {
  // Settings::Load lets an empty secret through when needSecret is false, so it is checked again
  // here.
  if (config.secret.empty()) {
    error = "no shared secret: set FREETAKER_SECRET or give --secret-file";
    return nullptr;
  }
  if (!config.webRoot.empty() && !std::filesystem::is_directory(config.webRoot)) {
    error = "the web folder " + config.webRoot + " is not a folder";
    return nullptr;
  }
  auto calendar = LocalCalendar::Open(config.timeZone, error);
  if (!calendar) return nullptr;
  auto proxies = TrustedProxies::Parse(config.trustedProxies, error);
  if (!proxies) return nullptr;
  auto accessLog = AccessLog::Open(config.accessLog, error);
  // A null log without a message means that no log is wanted; only the message marks a failure.
  if (!accessLog && !error.empty()) return nullptr;
  auto store = OpenStore(config.dbPath, error);
  if (!store) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<ServerApp> app(new ServerApp(std::move(store), std::move(*calendar), std::move(accessLog),
                                               std::move(*proxies), config, clock));
  // Set before Run, while no server thread can be posting scores.
  app->leaderboard_.SetScoreLog(&std::cout);
  if (!app->http_->Listen(config.bind, config.port, error)) return nullptr;
  app->http_->Run(config.threads);
  return app;
}

}  // namespace freetaker::server
