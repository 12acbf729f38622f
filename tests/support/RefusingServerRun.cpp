// Runs a command (the game program, as a player would) with its server and reachability address
// at a loopback port this launcher holds bound and never listens on, so every connection to it is
// refused at once. The bound socket stays open across exec, so the port stays held while the
// command runs.   refusing_server_run PROGRAM [ARG...]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/ServerConfig.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
    std::perror("refusing_server_run: no loopback port");
    return 2;
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
  ::setenv(game::kServerEnvironment, base.c_str(), 0);
  ::setenv(game::kReachabilityEnvironment, (base + "/").c_str(), 0);
  ::execvp(argv[1], argv + 1);
  std::perror("refusing_server_run: cannot run the command");
  return 2;
}
