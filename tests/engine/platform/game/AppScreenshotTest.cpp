// The game program's screenshot command: renders the frames asked for, writes a PNG of the window's
// size and exits 0; an unknown scene is an error before any window opens; what a player can get
// wrong or lack is told on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDisplay.h"
#include "tests/support/TempDir.h"

namespace {

#ifdef FREETAKER_BIN
int RunGame(const std::string& args) {
  const int rc = std::system((std::string("'") + FREETAKER_BIN + "' " + args + " > /dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

uint32_t BigEndian(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

TEST(AppScreenshot, WritesAPngOfTheWindowAndExitsZero) {
  REQUIRE_DISPLAY();
  const ft::test::TempDir dir("freetaker-shot");
  const std::string png = dir.File("shot.png"), prefs = dir.File("shot.prefs");
  ASSERT_EQ(
      RunGame("--screenshot '" + png + "' --frames 20 --prefs '" + prefs + "' --width 360 --height 640"), 0);
  std::ifstream in(png, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  EXPECT_EQ(BigEndian(bytes, 16), 360u);  // IHDR width, height
  EXPECT_EQ(BigEndian(bytes, 20), 640u);
}

TEST(AppScreenshot, AnUnknownSceneIsAnErrorWithoutAWindow) {
  EXPECT_EQ(RunGame("--scene 'no such scene' --screenshot /dev/null --frames 1"), 2);
}

// Stopping the game from outside (a terminal's Ctrl-C, a session ending) quits as closing the window
// does: exit status 0 and the preference store written and closed (no write-ahead log left behind).
class AppSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(AppSignalTest, QuitsCleanlyAndKeepsThePreferences) {
  REQUIRE_DISPLAY();
  const ft::test::TempDir dir("freetaker-signal");
  const std::string prefs = dir.File("signal.prefs"), script = dir.File("run.txt");
  // The script says when the window's frames run (so SDL has taken over the signals); then it waits.
  std::ofstream(script) << "wait 2f\nprint-pref probe\nwait 3600\n";
  int lines[2];
  ASSERT_EQ(pipe(lines), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    std::freopen("/dev/null", "w", stderr);
    dup2(lines[1], STDOUT_FILENO);
    close(lines[0]);
    execl(FREETAKER_BIN, FREETAKER_BIN, "--prefs", prefs.c_str(), "--pref", "probe=kept", "--scene",
          "demo scene", "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(lines[1]);
  // However loaded the machine, the line comes once the frames run; a minute is ample for that.
  std::string said;
  pollfd ready{lines[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
         poll(&ready, 1, 100) >= 0) {
    char buf[256];
    const ssize_t n = (ready.revents & (POLLIN | POLLHUP)) ? read(lines[0], buf, sizeof buf) : 0;
    if (n < 0 || ((ready.revents & POLLHUP) && n == 0)) break;
    said.append(buf, size_t(std::max<ssize_t>(n, 0)));
  }
  close(lines[0]);
  EXPECT_EQ(said, "probe = kept (text)\n") << "the window's frames did not run";
  kill(game, GetParam());
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_FALSE(std::ifstream(prefs + "-wal").good()) << "the store was not closed";
  const std::string read = std::string("'") + FREETAKER_BIN +
                           "' --headless --scene 'demo scene' --frames 1 --prefs '" + prefs +
                           "' --print-pref probe";
  FILE* out = popen(read.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char line[256] = {};
  const bool got = std::fgets(line, sizeof(line), out) != nullptr;
  pclose(out);
  EXPECT_TRUE(got);
  EXPECT_EQ(std::string(line), "probe = kept (text)\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, AppSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Interrupt"; });

// What a player meets when something is missing: the exit status and a line on standard error.
struct Problem {
  const char* name;
  const char* env;   // put before the program on its command line
  const char* args;  // after the common ones
  int status;
  const char* says;                 // expected in standard error
  const char* prefsText = nullptr;  // written into the preference file first
  bool prefsFlag = true;            // false: no --prefs, the program chooses the file
};

void PrintTo(const Problem& p, std::ostream* os) {
  *os << p.name;
}

class AppProblemTest : public ::testing::TestWithParam<Problem> {};

TEST_P(AppProblemTest, ExitsWithAClearMessage) {
  REQUIRE_DISPLAY();
  const Problem& p = GetParam();
  const ft::test::TempDir dir("freetaker-problem");
  const std::string err = dir.File("problem.err"), prefs = dir.File("problem.prefs");
  if (p.prefsText) std::ofstream(prefs) << p.prefsText;
  const std::string prefsFlag = p.prefsFlag ? " --prefs '" + prefs + "'" : std::string();
  const std::string command = std::string(p.env) + " '" + FREETAKER_BIN + "' --frames 2" + prefsFlag + " " +
                              p.args + " > /dev/null 2> '" + err + "'";
  const int rc = std::system(command.c_str());
  std::ifstream in(err);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, p.status) << said;
  EXPECT_NE(said.find(p.says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, AppProblemTest,
    ::testing::Values(
        // SDL would fall back to a driver that shows nothing: the player must hear there is no display.
        Problem{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--screenshot /dev/null",
                1, "no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"},
        // One named that cannot be opened is not one missing: the player is told which it was.
        Problem{"DisplayUnreachable", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:99999",
                "--screenshot /dev/null", 1,
                "no display to open the window on (DISPLAY=:99999 cannot be opened)"},
        // No usable font: the game plays on without text, and the player is told why.
        Problem{"FontMissing", "FREETAKER_FONT=/nonexistent/font.ttf", "--screenshot /dev/null", 0,
                "no font at /nonexistent/font.ttf"},
        Problem{"FontNotAFont", "FREETAKER_FONT=/etc/passwd", "--screenshot /dev/null", 0,
                "no font at /etc/passwd"},
        // A screenshot that cannot be written is a failure, with the reason.
        Problem{"ScreenshotUnwritable", "", "--screenshot /nonexistent/dir/shot.png", 1,
                "cannot write /nonexistent/dir/shot.png: No such file or directory"},
        // A damaged preference file is moved aside, and the player is told where it went.
        Problem{"CorruptPrefs", "", "--screenshot /dev/null", 0, "moved it to", "not a preference store"},
        // Nowhere to keep the preferences: the game plays, and says nothing will be kept.
        Problem{"NoHome", "env -u HOME -u XDG_DATA_HOME", "--screenshot /dev/null", 0, "nothing is kept",
                nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
