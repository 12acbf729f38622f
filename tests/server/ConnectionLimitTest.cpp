// One client address cannot hold more than its share of connections; the others are still served.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TestServer.h"

namespace {

// A plain TCP connection to the server that sends one keep-alive request and reads the reply.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval timeout{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  ~RawConnection() { close(fd_); }

  // The status line of the reply to GET /health, or "" when the server closed without answering.
  std::string Health() {
    const std::string request = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    if (!connected_ || send(fd_, request.data(), request.size(), MSG_NOSIGNAL) < 0) return "";
    std::string reply;
    char buffer[512];
    while (reply.find("\r\n\r\nok\n") == std::string::npos) {
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      reply.append(buffer, static_cast<size_t>(n));
    }
    return reply.substr(0, reply.find("\r\n"));
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST(ConnectionLimit, AClientOverItsShareIsClosedAndServedAgainOnceOneOfItsConnectionsEnds) {
  TestServer server(3);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawConnection>(server.Port()));
    EXPECT_EQ(held.back()->Health(), "HTTP/1.1 200 OK") << "connection " << i;
  }
  EXPECT_EQ(RawConnection(server.Port()).Health(), "") << "a fourth connection from the same address";
  for (auto& connection : held) EXPECT_EQ(connection->Health(), "HTTP/1.1 200 OK") << "kept connections";

  held.pop_back();
  // The server notices the close when it gets to it: on a loaded machine that can take seconds.
  std::string again;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       again.empty() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    again = RawConnection(server.Port()).Health();
  }
  EXPECT_EQ(again, "HTTP/1.1 200 OK");
}

TEST(ConnectionLimit, ATrustedProxysConnectionsAreNotHeldToOneClientsShare) {
  // Behind nginx every player arrives over the proxy's connections; nginx caps each player.
  TestServer server([](freetaker::server::ServerConfig& c) {
    c.maxClientConnections = 2;
    c.trustedProxies = {"127.0.0.1"};
  });
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 5; ++i) {
    held.push_back(std::make_unique<RawConnection>(server.Port()));
    EXPECT_EQ(held.back()->Health(), "HTTP/1.1 200 OK") << "connection " << i;
  }
}

}  // namespace
