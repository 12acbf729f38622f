/*
 * Runs the server as a child process and talks to it over plain sockets. The child's output goes
 * to files that are read again in full at each request, so waiting for the port is polling a file.
 * pid_ and status_ carry the child's state: once WaitForExit has reaped it and stored a status,
 * later calls answer from that and send no more signals. A connection holds one descriptor, and -1
 * there turns sending and reading into calls that do nothing or return nothing.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argStore = {FREETAKER_SERVER_EXE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    // The prefix is 10 characters long, so settings from the caller's shell cannot change what a
    // test sees; the entries in env are added afterwards and do get through.
    if (std::string_view(*e).substr(0, 10) != "FREETAKER_") envStore.emplace_back(*e);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  // These pointers lead into the strings of argStore and envStore, so both vectors must be
  // complete before this point, as growing them could move the strings, and must live until the
  // spawn returns.
  for (auto& a : argStore) argv.push_back(a.data());
  for (auto& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  // With pid_ at -1 the other methods skip the child: no signal is sent and both waits give
  // nullopt at once.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ServerProcess::~ServerProcess() {
  // A stored status means the child was already reaped and its pid may belong to another process
  // by now.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie stays behind. The body runs before the members
    // go, so the child is gone when the temporary folder is removed.
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> ServerProcess::WaitForPort(int timeoutMs) {
  static const std::regex kListening(R"(listening on http://[0-9.]+:([0-9]+))");
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    std::smatch match;
    std::string out = Stdout();
    if (std::regex_search(out, match, kListening)) return std::stoi(match[1]);
    if (pid_ < 0 || status_ || waitpid(pid_, nullptr, WNOHANG) != 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::optional<int> ServerProcess::WaitForExit(int timeoutMs) {
  if (status_) return status_;
  // Only the sleeps are counted, so the real wait can run somewhat past timeoutMs.
  for (int waited = 0; pid_ > 0 && waited < timeoutMs; waited += 10) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      // Death by a signal is reported as a shell does it: SIGKILL, number 9, gives 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

void ServerProcess::Signal(int signal) const {
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::string ServerProcess::Stdout() const {
  return ReadText(dir_ / "stdout");
}

std::string ServerProcess::Stderr() const {
  return ReadText(dir_ / "stderr");
}

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

void RawConnection::Send(const std::string& bytes) const {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
    // test program. The kernel may take only part of the bytes, hence the loop.
    ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

namespace {

// The name argument is getsockname or getpeername, which share this signature; 0 stands for
// failure and makes WaitUntilRead give up.
uint16_t PortOf(int fd, int (*name)(int, sockaddr*, socklen_t*)) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  return name(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? ntohs(address.sin_port) : 0;
}

// The receive queue of the loopback connection from port `from` to port `to` as /proc/net/tcp shows
// it: bytes that arrived and the owner has not read. nullopt when the connection is not listed.
std::optional<unsigned> ReceiveQueue(uint16_t to, uint16_t from) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the column names
  while (std::getline(table, line)) {
    unsigned local = 0, remote = 0, sendQueue = 0, receiveQueue = 0;
    // The table prints ports in hexadecimal, so 8080 appears as 1F90. The row wanted is the
    // server's end of the connection, where the local port is the server's and the remote one is
    // ours.
    if (std::sscanf(line.c_str(), " %*u: %*x:%x %*x:%x %*x %x:%x", &local, &remote, &sendQueue,
                    &receiveQueue) == 4 &&
        local == to && remote == from)
      return receiveQueue;
  }
  return std::nullopt;
}

}  // namespace

bool RawConnection::WaitUntilRead(int timeoutMs) const {
  const uint16_t own = PortOf(fd_, getsockname), server = PortOf(fd_, getpeername);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (fd_ >= 0 && own != 0 && server != 0) {
    // The order matters: unacknowledged bytes are ruled out first, since an empty receive queue
    // proves nothing while bytes are still on their way. A connection missing from the table gives
    // nullopt, which does not equal 0u.
    int unacknowledged = -1;
    // Every byte sent is acknowledged (it reached the server's kernel), and the server took them all.
    if (ioctl(fd_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0 && ReceiveQueue(server, own) == 0u)
      return true;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

std::string RawConnection::ReadUntilClosed(int timeoutMs) const {
  // No string reaches npos bytes, so only the close, an error or the timeout ends the read.
  return Read(std::string::npos, timeoutMs);
}

std::string RawConnection::Read(size_t count, int timeoutMs) const {
  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (fd_ >= 0 && received.size() < count) {
    // Worked out anew each round, so the timeout bounds the whole read and not each wait for data.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    // Never asks for more than is still missing, so later bytes stay in the socket for the next
    // Read. For a count of 5000, a full first round of 4096 leaves 904 to ask for.
    ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, count - received.size()), 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  return received;
}
