#include "HttpServer.h"

#include <boost/asio/post.hpp>

#include <iostream>

namespace freetaker::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

HttpServer::HttpServer(const Router& router, int maxClientConnections, TrustedProxies proxies,
                       AccessLog* accessLog, ServerMetrics& metrics, int storeThreads)
    : router_(router),
      proxies_(std::move(proxies)),
      accessLog_(accessLog),
      metrics_(metrics),
      storePool_(static_cast<size_t>(storeThreads)),
      clients_(maxClientConnections),
      acceptor_(context_),
      retryTimer_(acceptor_.get_executor()) {}

HttpServer::~HttpServer() {
  Stop();
  Wait();
}

bool HttpServer::Listen(const std::string& address, uint16_t port, std::string& error) {
  boost::system::error_code ec;
  auto ip = asio::ip::make_address(address, ec);
  if (ec) {
    error = "\"" + address + "\" is not an IP address";
    return false;
  }
  tcp::endpoint endpoint(ip, port);
  const char* step = "open";
  if (!acceptor_.open(endpoint.protocol(), ec)) {
    step = "set options on";
    if (!acceptor_.set_option(asio::socket_base::reuse_address(true), ec)) {
      step = "bind";
      if (!acceptor_.bind(endpoint, ec)) {
        step = "listen on";
        if (!acceptor_.listen(asio::socket_base::max_listen_connections, ec)) {
          step = "set non-blocking mode on";
          acceptor_.non_blocking(true, ec);  // for the accept bursts
        }
      }
    }
  }
  if (ec) {
    error = std::string("cannot ") + step + " " + address + ":" + std::to_string(port) + ": " + ec.message();
    acceptor_.close(ec);
    return false;
  }
  port_ = acceptor_.local_endpoint().port();
  return true;
}

void HttpServer::Run(int threads) {
  for (int i = 1; i < threads; ++i) otherLoops_.push_back(std::make_unique<asio::io_context>(1));
  // Every loop runs until Stop, even while it has no connection.
  keepRunning_.push_back(asio::make_work_guard(context_));
  for (auto& loop : otherLoops_) keepRunning_.push_back(asio::make_work_guard(*loop));
  Accept();
  threads_.emplace_back([this] { context_.run(); });
  for (auto& loop : otherLoops_) threads_.emplace_back([&loop = *loop] { loop.run(); });
}

asio::io_context& HttpServer::NextLoop() {
  const size_t loop = nextLoop_++ % (otherLoops_.size() + 1);
  return loop == 0 ? context_ : *otherLoops_[loop - 1];
}

void HttpServer::StopOnSignals() {
  signals_.emplace(context_, SIGINT, SIGTERM);
  signals_->async_wait([this](const boost::system::error_code& ec, int signal) {
    if (ec) return;
    std::cerr << "freetaker-server: signal " << signal << ", finishing requests under way and stopping"
              << std::endl;
    Stop();
  });
}

void HttpServer::Accept() {
  acceptor_.async_accept(NextLoop(), [this](boost::system::error_code ec, HttpSession::Socket socket) {
    if (stopping_) return;
    if (ec) {
      // Out of descriptors and the like: pause briefly instead of spinning.
      std::cerr << "freetaker-server: accept failed: " << ec.message() << std::endl;
      retryTimer_.expires_after(std::chrono::milliseconds(100));
      retryTimer_.async_wait([this](boost::system::error_code) {
        if (!stopping_) Accept();
      });
      return;
    }
    StartSession(std::move(socket));
    // Drain the rest of the accept queue now: under load the next accept handler would
    // wait behind every queued request, and a burst of new clients would sit
    // unaccepted for seconds.
    for (int i = 0; i < kAcceptBurst; ++i) {
      HttpSession::Socket next(NextLoop());
      boost::system::error_code burstError;
      acceptor_.accept(next, burstError);
      if (burstError) break;  // would_block: nobody else is waiting
      StartSession(std::move(next));
    }
    Accept();
  });
}

void HttpServer::StartSession(HttpSession::Socket socket) {
  boost::system::error_code ec;
  const auto peer = socket.remote_endpoint(ec);
  const bool proxy = !ec && proxies_.Contains(peer.address());
  auto slot = ec || proxy ? std::nullopt : clients_.TryAcquire(peer.address());
  if (!slot && !proxy) {
    // Gone already, or a client holding its whole share of connections: closed unanswered.
    socket.close(ec);
    return;
  }
  const SessionContext context{router_, storePool_.get_executor(), registry_, stopping_, proxies_, accessLog_,
                               metrics_};
  std::make_shared<HttpSession>(std::move(socket), std::move(slot), context)->Start();
}

void HttpServer::Stop() {
  if (stopping_.exchange(true)) return;
  asio::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retryTimer_.cancel();
    if (signals_) signals_->cancel(ignored);
  });
  for (auto& session : registry_.Live()) session->Stop();
  // Each loop ends once its connections and store calls have.
  for (auto& guard : keepRunning_) guard.reset();
}

void HttpServer::Wait() {
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
  // Every store call has answered by now: each kept the connection threads running until it had.
  storePool_.join();
}

}  // namespace freetaker::server
