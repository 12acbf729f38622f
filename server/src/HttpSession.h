#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "AccessLog.h"
#include "ClientConnections.h"
#include "Router.h"
#include "ServerMetrics.h"
#include "TrustedProxies.h"

namespace freetaker::server {

class SessionRegistry;

// What every connection shares: the router, the store's threads and the operator's instruments.
struct SessionContext {
  using StoreExecutor = boost::asio::thread_pool::executor_type;
  const Router& router;
  // Requests that need the store are answered here, so that a slow store call never holds up the
  // threads that serve connections.
  StoreExecutor storeExecutor;
  SessionRegistry& registry;
  const std::atomic<bool>& stopping;
  const TrustedProxies& proxies;
  AccessLog* accessLog;  // nullptr when there is none
  ServerMetrics& metrics;
};

// One keep-alive connection: reads a request, answers it through the router, and reads the next,
// all asynchronously on the one event loop the connection belongs to.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // A connection's socket is bound to its loop's own executor type rather than a type-erased one,
  // so that no operation on it copies or destroys a polymorphic executor.
  using Executor = boost::asio::io_context::executor_type;
  using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;

  static constexpr std::chrono::seconds kIdleTimeout{60};
  static constexpr std::chrono::seconds kShutdownGrace{5};  // for a request half-received at shutdown
  static constexpr size_t kHeaderLimit = 8 * 1024;
  static constexpr size_t kBodyLimit = 4 * 1024;  // posts carry an empty form body

  // slot: the connection's place in its client's count; none for a trusted proxy's connection.
  HttpSession(Socket socket, std::optional<ClientConnections::Slot> slot, const SessionContext& context);
  ~HttpSession();

  void Start();
  // Ends the connection once its current request, if any, has been answered.
  void Stop();

 private:
  void Read();
  void OnRead(boost::beast::error_code ec);
  void Dispatch(const boost::beast::http::request<boost::beast::http::string_body>& raw);
  void Respond(Reply reply, const std::string& allow, unsigned version, bool keepAlive);
  void Write(boost::beast::http::response<boost::beast::http::string_body> response);
  void WriteWire(std::shared_ptr<const WireReply> wire);
  void WritePlain(std::string_view body);
  void WriteBytes(std::string_view bytes);  // bytes stay alive until OnWrite
  void OnWrite(boost::beast::error_code ec, bool close);
  void Close();
  // The read or write about to start must end within `after`, or the connection is closed.
  void SetDeadline(std::chrono::steady_clock::duration after);
  void WatchDeadline();

  // The request being answered, for the access log and the metrics.
  struct Current {
    std::chrono::steady_clock::time_point start;
    std::string method = "-";
    std::string target = "-";
    std::string client;
    std::string path;
    int status = 0;
    size_t bytes = 0;
    std::string refusal;
  };

  std::optional<ClientConnections::Slot> slot_;  // given back when the connection is gone
  Socket socket_;
  // One timer a connection, set again only when it fires before the deadline (once a timeout while
  // the connection is busy) or when a nearer deadline is set, so that requests cost no timer work.
  boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                    boost::asio::wait_traits<std::chrono::steady_clock>, Executor>
      timer_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  bool watching_ = false;  // a wait on timer_ is under way
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<const void> pendingResponse_;  // kept until written
  SessionContext context_;
  boost::asio::ip::address peer_;
  std::string peerText_;
  std::string plain_;  // a plain reply's message while it is written; its capacity is kept
  Current current_;
  bool reading_ = false;
};

}  // namespace freetaker::server
