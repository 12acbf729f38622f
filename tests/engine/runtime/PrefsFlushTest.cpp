// The frame loop writes the preference store to disk about once a second of real time: never a
// write per frame, never more than a second's worth of values at risk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempDir.h"

namespace ft {
namespace {

// What another process would find in the file right now.
bool OnDisk(const std::string& path, const std::string& key) {
  PrefStore reader(path);
  return reader.HasKey(key);
}

class PrefsFlush : public testing::Test {
 protected:
  EngineConfig Config() const {
    EngineConfig config;
    config.prefsPath = path_;
    return config;
  }
  const ft::test::TempDir dir_{"ft-flush"};
  const std::string path_ = dir_.File("prefs.sqlite");
};

// The second is counted in real time: a game paused or held at time scale 0 (an offer on screen)
// still saves its records and profile within a second.
TEST_F(PrefsFlush, WritesReachTheFileWithinASecondOfRealTimeButNotEveryFrame) {
  Engine engine(Config());
  const double dt = 1.0 / 60.0;
  engine.Run(150, dt);  // 2.5 s: the once-a-second clock is well past its first turn
  for (float scale : {1.0f, 0.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    for (const char* key : {"a", "b"}) {
      const std::string k = key + std::to_string(scale);
      Prefs::SetInt(k, 1);
      int frames = 0;
      while (!OnDisk(path_, k) && frames < 240) {
        engine.Step(dt);
        ++frames;
      }
      EXPECT_LE(frames, 61) << k << " was not saved within a second";
      EXPECT_GE(frames, 30) << k << " was saved after only " << frames << " frames";
    }
  }
}

// A scene change saves at once, whether asked for between frames or by the game inside one.
TEST_F(PrefsFlush, ASceneChangeSavesAtOnce) {
  SceneManager::Register("flush test one", [](Scene&) {});
  SceneManager::Register("flush test two", [](Scene&) {});
  Engine engine(Config());
  engine.LoadScene("flush test one");
  Prefs::SetString("UserName1", "Aoife");
  engine.LoadScene("flush test two");
  EXPECT_TRUE(OnDisk(path_, "UserName1"));

  engine.Run(30, 1.0 / 60.0);  // half a second: the once-a-second save is not due
  Prefs::SetInt("Shots Taken", 7);
  engine.QueueInterfaceAction([] { SceneManager::LoadScene("flush test one"); });
  engine.Step(1.0 / 60.0);
  ASSERT_EQ(engine.sceneName(), "flush test one");
  EXPECT_TRUE(OnDisk(path_, "Shots Taken"));
}

}  // namespace
}  // namespace ft
