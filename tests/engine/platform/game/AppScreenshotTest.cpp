// The game program's screenshot command: renders the frames asked for, writes a PNG of the window's
// size and exits 0; an unknown scene is an error before any window opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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
#endif

}  // namespace
