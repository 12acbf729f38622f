// The frame loop writes the preference store to disk about once a second of real time: never a
// write per frame, never more than a second's worth of values at risk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"

namespace ft {
namespace {

// What another process would find in the file right now.
bool OnDisk(const std::string& path, const std::string& key) {
  PrefStore reader(path);
  return reader.HasKey(key);
}

TEST(PrefsFlush, WritesReachTheFileWithinASecondButNotEveryFrame) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-flush-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  {
    EngineConfig config;
    config.prefsPath = path;
    Engine engine(config);
    const double dt = 1.0 / 60.0;
    engine.Run(150, dt);  // 2.5 s: the once-a-second clock is well past its first turn
    for (const char* key : {"a", "b"}) {
      Prefs::SetInt(key, 1);
      int frames = 0;
      while (!OnDisk(path, key) && frames < 120) {
        engine.Step(dt);
        ++frames;
      }
      EXPECT_LE(frames, 61) << key << " was not saved within a second";
      EXPECT_GE(frames, 30) << key << " was saved after only " << frames << " frames";
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ft
