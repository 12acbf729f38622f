/*
 * Serves canned HTTP replies on the loopback address, and supplies one port that refuses
 * connections and one that leaves them hanging. An acceptor thread gives each connection its own
 * thread in Serve, which reads one request, records it and chooses the reply by the target. The
 * mutex guards the recorded requests and the list of handler threads, which tests and server
 * threads share. Shutdown stops the acceptor first and joins the handlers after it.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace ft::test {
namespace {

// Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket is bound
// but not yet listening, and the caller must close it.
int BindLoopback(int* port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into an error return instead of a SIGPIPE that would end the test process; the rest of the reply
// is then dropped.
void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}

// Each header line in extra must end with its own \r\n, because the blank line that ends the
// headers follows it directly.
std::string Reply(int status, const std::string& reason, const std::string& body,
                  const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

}  // namespace

TestHttpServer::TestHttpServer() {
  // A proxy from the environment would take loopback requests off this machine.
  for (const char* var :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    ::unsetenv(var);
  }
  listenFd_ = BindLoopback(&port_);
  ::listen(listenFd_, 64);
  // The thread starts last, since it uses the listening socket at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  // Set before the wake-up and the shutdown, so that the threads these rouse find it true.
  stop_ = true;
  wake_.notify_all();
  ::shutdown(listenFd_, SHUT_RDWR);
  ::close(listenFd_);
  // Once the acceptor has ended nothing adds to handlers_, so the list taken below is complete.
  acceptor_.join();
  // Joined without the lock: a handler still running takes it to record its request or to wait.
  std::vector<std::thread> handlers;
  {
    std::lock_guard lock(mutex_);
    handlers.swap(handlers_);
  }
  for (auto& t : handlers) t.join();
}

std::string TestHttpServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<TestHttpServer::Seen> TestHttpServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void TestHttpServer::AcceptLoop() {
  for (;;) {
    // Blocks until a client connects or the destructor shuts the socket down. A connection that
    // arrives during shutdown is closed unanswered.
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0 || stop_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    std::lock_guard lock(mutex_);
    handlers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestHttpServer::Serve(int fd) {
  // A silent client ends recv after 5 seconds; without this limit its handler, and so the join in
  // the destructor, could wait forever.
  timeval limit{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  std::string in;
  char buf[4096];
  size_t headerEnd;
  // The headers may arrive in pieces, and the last piece may already hold the start of the body.
  while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      ::close(fd);
      return;
    }
    in.append(buf, size_t(n));
  }
  Seen req;
  std::istringstream head(in.substr(0, headerEnd));
  std::string line;
  std::getline(head, line);
  std::istringstream(line) >> req.method >> req.target;
  while (std::getline(head, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon), value = line.substr(colon + 1);
    // Lower-case names let the content-length lookup below, and the tests, find a header however
    // the client spelled it.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    value.erase(0, value.find_first_not_of(' '));
    // getline splits at \n, so the \r of each line end is still there.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    req.headers[name] = value;
  }
  size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
  // The 4 skips the \r\n\r\n that ends the headers.
  req.body = in.substr(headerEnd + 4);
  while (req.body.size() < length) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    req.body.append(buf, size_t(n));
  }
  {
    std::lock_guard lock(mutex_);
    // Recorded before the reply goes out, so a client that has its reply will find its request in
    // seen().
    seen_.push_back(req);
  }
  std::string reply;
  if (req.target.rfind("/404", 0) == 0) {
    reply = Reply(404, "Not Found", "no such page");
  } else if (req.target.rfind("/slow", 0) == 0) {
    std::unique_lock lock(mutex_);
    // Waiting releases the mutex, so other handlers carry on meanwhile; stop_ cuts the wait short
    // when the server is destroyed.
    wake_.wait_for(lock, std::chrono::milliseconds(slowMs), [this] { return stop_.load(); });
    reply = Reply(200, "OK", "slow reply");
  } else if (req.target == "/big") {
    reply = Reply(200, "OK", std::string(bigBytes, 'x'));
  } else if (req.target == "/to-file") {
    reply = Reply(302, "Found", "", "Location: file:///etc/hostname\r\n");
  } else {
    reply = Reply(200, "OK", req.method + " " + req.target + "\n" + req.body);
  }
  SendAll(fd, reply);
  // Counted after sending, so a client can hold its reply a moment before the count rises.
  ++answered_;
  ::close(fd);
}

StalledListener::StalledListener() {
  listenFd_ = BindLoopback(&port_);
  ::listen(listenFd_, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(uint16_t(port_));
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, so that connect returns at once even when the queue is already full. The
    // sockets stay open until the destructor to keep the queue filled.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers_.push_back(fd);
  }
}

StalledListener::~StalledListener() {
  for (int fd : fillers_) ::close(fd);
  ::close(listenFd_);
}

// Closing the socket gives up the port just picked, so a connection to it is refused.
int ClosedPort() {
  int port = 0;
  int fd = BindLoopback(&port);
  ::close(fd);
  return port;
}

}  // namespace ft::test
