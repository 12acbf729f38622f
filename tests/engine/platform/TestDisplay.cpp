#include "TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed for its time takes its display with it
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb says its number once it takes clients; on a loaded machine that can take many seconds.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char buf[32];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    if (poll(&p, 1, 100) < 0 && errno != EINTR) break;
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    number.append(buf, size_t(n));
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
    // A display of the program's own even when one is given: on a display shared by tests running at
    // once, each newly mapped window takes the focus from the others (there is no window manager, the
    // focus follows the pointer, and every test's window is centred under it), and a window that
    // loses the focus cancels its touches, so a tap or swipe under way would be lost.
    std::string display;
    for (int attempt = 0; attempt < 3 && display.empty(); ++attempt) display = StartXvfb(reason);
    const char* given = std::getenv("DISPLAY");
    if (!display.empty()) {
      ok = true;
      setenv("DISPLAY", display.c_str(), 1);
    } else if (given && *given) {
      ok = true;  // no Xvfb here: the given display it is
    }
    // Software rendering, as on the test machines.
    if (ok) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  }
  why = reason;
  return ok;
}

}  // namespace testing_display
