#include "HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/write.hpp>

#include <iostream>

#include "HttpResponse.h"
#include "SessionRegistry.h"
#include "StaticFiles.h"
#include "Store.h"

namespace freetaker::server {

namespace beast = boost::beast;
namespace http = beast::http;
using Response = http::response<http::string_body>;

namespace {

// Runs a handler; an exception becomes a 500 reply and a log line.
template <typename Handler>
std::optional<Reply> Guarded(const Request& request, Handler handler) {
  try {
    return handler();
  } catch (const StoreBusy& e) {
    std::cerr << "freetaker-server: store busy answering " << request.path << ": " << e.what() << std::endl;
    Reply busy = Reply::Refused(503, "database busy, send again");
    busy.retryAfter = 1;
    return busy;
  } catch (const std::exception& e) {
    std::cerr << "freetaker-server: error answering " << request.path << ": " << e.what() << std::endl;
    return Reply::Refused(500, "internal error");
  }
}

}  // namespace

HttpSession::HttpSession(Socket socket, std::optional<ClientConnections::Slot> slot,
                         const SessionContext& context)
    : slot_(std::move(slot)), socket_(std::move(socket)), timer_(socket_.get_executor()), context_(context) {
  beast::error_code ignored;
  peer_ = TrustedProxies::Plain(socket_.remote_endpoint(ignored).address());
  peerText_ = peer_.to_string();
  context_.metrics.ConnectionOpened();
}

HttpSession::~HttpSession() {
  context_.metrics.ConnectionClosed();
  context_.registry.Remove(this);
}

void HttpSession::Start() {
  context_.registry.Add(this, weak_from_this());
  boost::asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void HttpSession::Stop() {
  boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
    // An idle connection (no byte of a next request yet) is closed at once. A request under way is
    // answered first and OnWrite then closes; one still arriving gets a short grace to finish.
    if (!self->reading_) return;
    if (self->parser_ && self->parser_->got_some()) {
      self->SetDeadline(kShutdownGrace);
    } else {
      beast::error_code ignored;
      self->socket_.cancel(ignored);
    }
  });
}

void HttpSession::Read() {
  if (context_.stopping) return Close();
  parser_.emplace();
  parser_->header_limit(kHeaderLimit);
  parser_->body_limit(kBodyLimit);
  SetDeadline(kIdleTimeout);
  reading_ = true;
  http::async_read(socket_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
}

void HttpSession::OnRead(beast::error_code ec) {
  reading_ = false;
  deadline_ = std::chrono::steady_clock::time_point::max();  // a store call may take its time
  current_ = Current{};
  current_.start = std::chrono::steady_clock::now();
  current_.client = peerText_;
  if (!ec) return Dispatch(parser_->get());
  const bool tooLarge =
      ec == http::error::header_limit || ec == http::error::body_limit || ec == http::error::buffer_overflow;
  // A request the parser rejects is answered once and the connection closed; a connection that
  // ends, times out or is cancelled at shutdown is just closed.
  const bool malformed = ec.category() == beast::http::make_error_code(http::error::bad_method).category() &&
                         ec != http::error::end_of_stream && ec != http::error::partial_message;
  if (!tooLarge && !malformed) return Close();
  Response response{tooLarge ? http::status::payload_too_large : http::status::bad_request, 11};
  response.set(http::field::server, "freetaker-server");
  response.set("X-Error", tooLarge ? "request too large" : "malformed request");
  response.keep_alive(false);
  response.prepare_payload();
  current_.status = static_cast<int>(response.result_int());
  Write(std::move(response));
}

void HttpSession::Dispatch(const http::request<http::string_body>& raw) {
  const unsigned version = raw.version();
  const bool keepAlive = raw.keep_alive();
  current_.method = std::string(raw.method_string());
  if (context_.accessLog) current_.target = std::string(raw.target());  // for its line alone
  if (const auto client = context_.proxies.ClientOf(peer_, raw["X-Forwarded-For"]); client != peer_)
    current_.client = client.to_string();
  auto decoded =
      Request::FromWire(raw.method_string(), raw.target(), raw[http::field::user_agent], current_.client);
  if (!decoded) return Respond(Reply::Refused(400, "broken escape in address"), "", version, keepAlive);
  Request request = std::move(*decoded);
  request.acceptsGzip = StaticFiles::AcceptsGzip(raw[http::field::accept_encoding]);
  current_.path = context_.router.MetricsLabel(request.path);
  std::string allow;
  if (auto quick = Guarded(request, [&] { return context_.router.HandleWithoutStore(request, allow); }))
    return Respond(std::move(*quick), allow, version, keepAlive);
  // The connection's executor is kept busy (tracked) until the answer is back on it, so that a
  // shutdown waits for store calls under way.
  auto home = boost::asio::prefer(socket_.get_executor(), boost::asio::execution::outstanding_work.tracked);
  const auto queued = std::chrono::steady_clock::now();
  boost::asio::post(context_.storeExecutor, [self = shared_from_this(), request = std::move(request), version,
                                             keepAlive, home, queued]() mutable {
    std::string allow;
    Reply reply =
        *Guarded(request, [&] { return std::optional<Reply>(self->context_.router.Handle(request, allow)); });
    self->context_.metrics.StoreCall(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - queued).count());
    boost::asio::post(
        home, [self, reply = std::move(reply), allow = std::move(allow), version, keepAlive]() mutable {
          self->Respond(std::move(reply), allow, version, keepAlive);
        });
  });
}

void HttpSession::Respond(Reply reply, const std::string& allow, unsigned version, bool keepAlive) {
  keepAlive = keepAlive && !context_.stopping;
  const bool head = current_.method == "HEAD";
  current_.status = reply.status;
  current_.refusal = reply.error;
  current_.bytes = head ? 0 : reply.Body().size();
  // A reply made once goes out as it is when it fits the request, and a plain one is formatted
  // straight into the connection's buffer; anything else is built as a message.
  if (version == 11 && keepAlive && !head && allow.empty()) {
    if (reply.wire) return WriteWire(std::move(reply.wire));
    if (IsPlainOk(reply)) return WritePlain(reply.body);
  }
  Write(HttpResponseOf(std::move(reply), allow, version, keepAlive, head));
}

void HttpSession::Write(Response response) {
  auto held = std::make_shared<Response>(std::move(response));
  pendingResponse_ = held;
  const bool close = held->need_eof();
  SetDeadline(kIdleTimeout);
  http::async_write(socket_, *held, [self = shared_from_this(), close](beast::error_code ec, size_t) {
    self->OnWrite(ec, close);
  });
}

void HttpSession::WriteWire(std::shared_ptr<const WireReply> wire) {
  const std::string_view bytes = wire->Bytes();
  pendingResponse_ = std::move(wire);
  WriteBytes(bytes);
}

void HttpSession::WritePlain(std::string_view body) {
  plain_.clear();
  AppendPlainOk(plain_, body);
  WriteBytes(plain_);
}

void HttpSession::WriteBytes(std::string_view bytes) {
  SetDeadline(kIdleTimeout);
  boost::asio::async_write(
      socket_, boost::asio::buffer(bytes.data(), bytes.size()),
      [self = shared_from_this()](beast::error_code ec, size_t) { self->OnWrite(ec, false); });
}

void HttpSession::OnWrite(beast::error_code ec, bool close) {
  pendingResponse_.reset();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - current_.start).count();
  context_.metrics.Request(current_.path.empty() ? "other" : current_.path, current_.status, seconds);
  if (current_.path == Router::kPostPath && current_.status != 200)
    context_.metrics.PostRefused(current_.refusal);
  if (context_.accessLog) {
    context_.accessLog->Write(AccessLog::Entry{current_.client, current_.method, current_.target,
                                               current_.status, current_.bytes, seconds});
  }
  if (ec || close || context_.stopping) return Close();
  Read();
}

void HttpSession::Close() {
  beast::error_code ignored;
  socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  socket_.close(ignored);
  timer_.cancel();
}

void HttpSession::SetDeadline(std::chrono::steady_clock::duration after) {
  deadline_ = std::chrono::steady_clock::now() + after;
  if (watching_ && timer_.expiry() <= deadline_) return;  // it fires first and looks again then
  timer_.expires_at(deadline_);  // ends a wait under way, whose handler then does nothing
  WatchDeadline();
}

void HttpSession::WatchDeadline() {
  watching_ = true;
  timer_.async_wait([weak = weak_from_this(), expiry = timer_.expiry()](beast::error_code ec) {
    auto self = weak.lock();
    // Replaced by a wait for a nearer deadline, or the connection has gone.
    if (!self || ec || self->timer_.expiry() != expiry) return;
    self->watching_ = false;
    if (self->deadline_ == std::chrono::steady_clock::time_point::max()) return;  // nothing under way
    if (std::chrono::steady_clock::now() < self->deadline_) {
      self->timer_.expires_at(self->deadline_);
      return self->WatchDeadline();
    }
    // Past the deadline: the read or write under way ends with an error and the connection closes.
    beast::error_code ignored;
    self->socket_.close(ignored);
  });
}

}  // namespace freetaker::server
