// The game program's screenshot command: renders the frames asked for, writes a PNG of the window's
// size and exits 0; an unknown scene is an error before any window opens; what a player can get
// wrong or lack is told on standard error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDisplay.h"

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
  const std::string dir = ::testing::TempDir() + "/freetaker-shot-" + std::to_string(getpid());
  const std::string png = dir + ".png", prefs = dir + ".prefs";
  ASSERT_EQ(
      RunGame("--screenshot '" + png + "' --frames 20 --prefs '" + prefs + "' --width 360 --height 640"), 0);
  std::ifstream in(png, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  EXPECT_EQ(BigEndian(bytes, 16), 360u);  // IHDR width, height
  EXPECT_EQ(BigEndian(bytes, 20), 640u);
  std::remove(png.c_str());
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((prefs + suffix).c_str());
}

TEST(AppScreenshot, AnUnknownSceneIsAnErrorWithoutAWindow) {
  EXPECT_EQ(RunGame("--scene 'no such scene' --screenshot /dev/null --frames 1"), 2);
}

// Stopping the game from outside (a terminal's Ctrl-C, a session ending) quits as closing the window
// does: exit status 0 and the preference store written and closed (no write-ahead log left behind).
class AppSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(AppSignalTest, QuitsCleanlyAndKeepsThePreferences) {
  REQUIRE_DISPLAY();
  const std::string prefs = ::testing::TempDir() + "/freetaker-signal-" + std::to_string(getpid()) + ".prefs";
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    std::freopen("/dev/null", "w", stderr);
    execl(FREETAKER_BIN, FREETAKER_BIN, "--prefs", prefs.c_str(), "--pref", "probe=kept", "--scene",
          "demo scene", static_cast<char*>(nullptr));
    _exit(127);
  }
  sleep(2);  // the window is up and the frames run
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
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((prefs + suffix).c_str());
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
  const std::string base = ::testing::TempDir() + "/freetaker-problem-" + std::to_string(getpid());
  const std::string err = base + ".err", prefs = base + ".prefs";
  if (p.prefsText) std::ofstream(prefs) << p.prefsText;
  const std::string prefsFlag = p.prefsFlag ? " --prefs '" + prefs + "'" : std::string();
  const std::string command = std::string(p.env) + " '" + FREETAKER_BIN + "' --frames 2" + prefsFlag + " " +
                              p.args + " > /dev/null 2> '" + err + "'";
  const int rc = std::system(command.c_str());
  std::ifstream in(err);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, p.status) << said;
  EXPECT_NE(said.find(p.says), std::string::npos) << said;
  std::remove(err.c_str());
  namespace fs = std::filesystem;
  const std::string name = fs::path(prefs).filename().string();
  for (const auto& f : fs::directory_iterator(fs::path(prefs).parent_path()))
    if (f.path().filename().string().rfind(name, 0) == 0)
      fs::remove(f.path());  // the store, what was moved aside
}

INSTANTIATE_TEST_SUITE_P(
    Problems, AppProblemTest,
    ::testing::Values(
        // SDL would fall back to a driver that shows nothing: the player must hear there is no display.
        Problem{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--screenshot /dev/null",
                1, "no display"},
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
