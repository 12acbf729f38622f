#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// The real freetaker-server executable run as a child process in a temporary folder, with its
// output captured to files.
class ServerProcess {
 public:
  // Starts the program with these arguments and extra environment entries ("NAME=value"); the
  // parent's FREETAKER_* variables are not passed on.
  ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env);
  ~ServerProcess();

  // Waits for the "listening on" line and returns the port it names; nullopt if the program
  // exits or says nothing within the timeout.
  std::optional<int> WaitForPort(int timeoutMs = 10000);
  // Waits for the program to exit and returns its exit status; nullopt on timeout.
  std::optional<int> WaitForExit(int timeoutMs = 10000);
  void Signal(int signal) const;

  std::string Stdout() const;
  std::string Stderr() const;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  const ft::test::TempDir temp_{"freetaker-server-process"};
  const std::filesystem::path& dir_ = temp_.path();
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A plain TCP connection to 127.0.0.1, for sending requests byte by byte.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  bool Connected() const { return fd_ >= 0; }
  void Send(const std::string& bytes) const;
  // Waits until the program at the other end has read every byte sent so far (its kernel has them
  // and nothing is left in its socket's receive queue); false if it has not within the timeout.
  bool WaitUntilRead(int timeoutMs = 5000) const;
  // Everything the server sends until it closes the connection (or the timeout passes).
  std::string ReadUntilClosed(int timeoutMs = 5000) const;
  // The next count bytes, or fewer if the connection closes or the timeout passes first.
  std::string Read(size_t count, int timeoutMs = 5000) const;

 private:
  int fd_ = -1;
};
