// Linked into every test program that runs the game: the game's server and its reachability
// address point, unless the caller's environment names them, at a loopback port this program holds
// bound and never listens on, so every connection to it is refused at once. A test that wants a
// server starts its own and names it in the "server" setting, which the environment never overrides.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/core/ServerConfig.h"

namespace {

class RefusingServerAddress : public ::testing::Environment {
 public:
  void SetUp() override {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd_, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ASSERT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&at), size), 0);
    ASSERT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
    ::setenv(game::kServerEnvironment, base.c_str(), 0);
    ::setenv(game::kReachabilityEnvironment, (base + "/").c_str(), 0);
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_ = -1;
};

[[maybe_unused]] ::testing::Environment* const kRefusingServer =
    ::testing::AddGlobalTestEnvironment(new RefusingServerAddress);

}  // namespace
