#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ft::test {

// A small blocking HTTP/1.1 server on 127.0.0.1 (a free port), one thread per connection, for the tests.
// Routes: "/404..." answers 404; "/slow..." answers after slowMs; "/big" answers bigBytes bytes;
// "/to-file" redirects to a file: address; anything else answers 200 with "<method> <target>\n<body>".
class TestHttpServer {
 public:
  struct Seen {
    std::string method, target, body;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  TestHttpServer();
  ~TestHttpServer();

  std::string Url(const std::string& target) const;
  std::vector<Seen> seen() const;
  int answered() const { return answered_; }

  int slowMs = 2000;
  size_t bigBytes = 5000;

 private:
  void AcceptLoop();
  void Serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Seen> seen_;
  std::vector<std::thread> handlers_;
  std::thread acceptor_;
};

// A loopback port that nothing listens on.
int ClosedPort();

// A loopback listener that never accepts, with its queue filled so that a new connection hangs in the
// handshake. Closes its sockets when it goes.
class StalledListener {
 public:
  StalledListener();
  ~StalledListener();
  int port() const { return port_; }

 private:
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace ft::test
