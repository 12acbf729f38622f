// A script played in the window: each screenshot line writes what the player sees at that point of
// the script, the very picture --screenshot renders of the same frame.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "tests/support/TempDir.h"

namespace {

#ifdef FREETAKER_BIN
namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Picture ReadPng(const std::string& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return p;
  p.width = int(image.width);
  p.height = int(image.height);
  p.rgba = std::move(pixels);
  return p;
}

int DistinctColours(const Picture& p) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
  return int(colours.size());
}

class AppScriptTest : public ::testing::Test {
 protected:
  // Runs the game in the window on the game scene at 360 x 640 with a fresh store; the exit status.
  int RunGame(const std::string& args, const std::string& store) {
    const std::string command = std::string("'") + FREETAKER_BIN +
                                "' --scene 'game scene' --width 360 --height 640 --prefs '" +
                                (dir_ / store).string() + "' " + args + " > /dev/null 2>&1";
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  const ft::test::TempDir temp_{"freetaker-script"};
  const fs::path& dir_ = temp_.path();
};

TEST_F(AppScriptTest, ItsScreenshotsShowTheSceneAtTheirLine) {
  REQUIRE_DISPLAY();
  const fs::path script = dir_ / "shots.txt", at20 = dir_ / "at frame 20.png", later = dir_ / "later.png";
  std::ofstream(script) << "# twenty frames in, then a second later\nwait 20f\nscreenshot \"" << at20.string()
                        << "\"\nwait 1\nscreenshot " << later.string() << "\n";
  ASSERT_EQ(RunGame("--script '" + script.string() + "'", "scripted.prefs"), 0);
  const fs::path reference = dir_ / "reference.png";
  ASSERT_EQ(RunGame("--screenshot '" + reference.string() + "' --frames 20", "reference.prefs"), 0);

  const Picture shot = ReadPng(at20.string()), ref = ReadPng(reference.string()),
                next = ReadPng(later.string());
  ASSERT_EQ(shot.width, 360);
  ASSERT_EQ(shot.height, 640);
  EXPECT_GT(DistinctColours(shot), 200);  // the scene drawn, not a cleared window
  EXPECT_TRUE(shot.rgba == ref.rgba) << "the script's frame 20 is not what --screenshot shows of it";
  ASSERT_EQ(next.rgba.size(), shot.rgba.size());
  EXPECT_FALSE(next.rgba == shot.rgba) << "a second later the window still shows frame 20";
}
#endif

}  // namespace
