#include "TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_display {

namespace {

pid_t gXvfb = 0;

void StopXvfb() {
  if (gXvfb > 0) {
    kill(gXvfb, SIGTERM);
    waitpid(gXvfb, nullptr, 0);
    gXvfb = 0;
  }
}

// Starts Xvfb on a free display number (it reports the number on a pipe); "" on failure.
std::string StartXvfb(std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for Xvfb";
    return "";
  }
  const pid_t pid = fork();
  if (pid < 0) {
    why = "cannot fork Xvfb";
    return "";
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char buf[32];
  while (poll(&p, 1, 10000) > 0) {
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    number.append(buf, size_t(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    why = "no display and Xvfb could not start";
    return "";
  }
  gXvfb = pid;
  std::atexit(StopXvfb);
  return ":" + number;
}

}  // namespace

bool EnsureDisplay(std::string& why) {
  static bool tried = false, ok = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    const char* d = std::getenv("DISPLAY");
    if (d && *d) {
      ok = true;
    } else {
      const std::string display = StartXvfb(reason);
      ok = !display.empty();
      if (ok) setenv("DISPLAY", display.c_str(), 1);
    }
    // Software rendering, as on the test machines.
    if (ok) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  }
  why = reason;
  return ok;
}

}  // namespace testing_display
