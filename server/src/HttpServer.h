#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccessLog.h"
#include "ClientConnections.h"
#include "HttpSession.h"
#include "Router.h"
#include "ServerMetrics.h"
#include "SessionRegistry.h"
#include "TrustedProxies.h"

namespace freetaker::server {

// The asynchronous HTTP/1.1 server: one acceptor and any number of keep-alive sessions served by a
// small pool of threads, so idle polling clients cost no thread each. Each thread runs an event loop
// of its own and each connection stays on one loop, so that serving a request hands nothing between
// threads.
class HttpServer {
 public:
  // A trusted proxy's connections are not held to maxClientConnections: they carry many players.
  // storeThreads: threads for the requests that need the store, one more than the calls it serves at
  // once, so that the checks of the next request overlap the store call under way.
  HttpServer(const Router& router, int maxClientConnections, TrustedProxies proxies, AccessLog* accessLog,
             ServerMetrics& metrics, int storeThreads);
  ~HttpServer();

  // Binds and listens; false with a message in error when the address cannot be used.
  bool Listen(const std::string& address, uint16_t port, std::string& error);
  uint16_t Port() const { return port_; }

  // Starts accepting on the given number of threads; returns at once.
  void Run(int threads);
  // Ends the server on SIGINT or SIGTERM.
  void StopOnSignals();
  // Stops accepting and closes idle connections; requests under way are answered first. Returns at once.
  void Stop();
  // Blocks until every thread has finished (after Stop, or a signal).
  void Wait();

 private:
  static constexpr int kAcceptBurst = 256;

  void Accept();
  void StartSession(HttpSession::Socket socket);
  // The loop the next connection goes to, in turn.
  boost::asio::io_context& NextLoop();

  const Router& router_;
  const TrustedProxies proxies_;
  AccessLog* accessLog_;
  ServerMetrics& metrics_;
  boost::asio::thread_pool storePool_;  // outlives the sessions that post to it
  ClientConnections clients_;           // outlives the sessions that hold its slots
  boost::asio::io_context context_{1};  // the acceptor's loop, and the first thread's
  std::vector<std::unique_ptr<boost::asio::io_context>> otherLoops_;  // one for each further thread
  std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keepRunning_;
  size_t nextLoop_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retryTimer_;
  std::optional<boost::asio::signal_set> signals_;
  SessionRegistry registry_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
  uint16_t port_ = 0;
};

}  // namespace freetaker::server
