// The headless harness drives frames the way a player's device would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace ft {
namespace {

// A menu component whose button leaves the scene and then goes on using its own fields.
struct Menu : Component {
  std::vector<std::string>* log = nullptr;
  std::string label = "menu";
  void Leave() {
    SceneManager::LoadScene("harness-next");
    log->push_back(label + " left " + SceneManager::ActiveSceneName());
  }
  void OnDestroy() override { log->push_back(label + " destroyed"); }
};

TEST(Harness, PressedButtonRunsItsActionInsideAFrame) {
  static std::vector<std::string> log;
  log.clear();
  SceneManager::Register("harness-next", [](Scene& s) { s.CreateObject("next"); });
  SceneManager::Register("harness-menu", [](Scene& s) {
    Canvas* canvas = UiFactory::CreateCanvas(s, "Canvas");
    Button* b = UiFactory::CreateButton(s, "Play", &canvas->transform(), {0, 0}, {300, 100}, "Play");
    auto* menu = b->gameObject()->AddComponent<Menu>();
    menu->log = &log;
    b->AddListener([menu] { menu->Leave(); });
  });
  Harness h;
  ASSERT_TRUE(h.Load("harness-menu"));
  h.Frames(1);
  const uint64_t before = Time::frameCount();
  ASSERT_TRUE(h.PressButton("Play"));
  // The scene change waits for the end of the frame, as it does for a tap.
  EXPECT_EQ(log, (std::vector<std::string>{"menu left harness-menu", "menu destroyed"}));
  EXPECT_EQ(h.engine().sceneName(), "harness-next");
  EXPECT_EQ(Time::frameCount(), before + 1);
}

// Records its object's destruction.
struct Witness : Component {
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override { log->push_back(gameObject()->name + " destroyed"); }
};

// Leaves for "harness-target" as soon as it is created, or as its scene is torn down.
struct Redirect : Component {
  static inline bool onDestroy = false;
  void Awake() override {
    if (!onDestroy) SceneManager::LoadScene("harness-target");
  }
  void OnDestroy() override {
    if (onDestroy) SceneManager::LoadScene("harness-target");
  }
};

TEST(Harness, SceneLoadsRequestedWhileAScenesIsBuiltOrTornDownWaitForIt) {
  // A scene may be left while it is still being built or destroyed; that scene must first be finished
  // (built or torn down), then left. Either way every object of the left scene gets its destroy hook.
  static std::vector<std::string> log;
  SceneManager::Register("harness-target", [](Scene& s) { s.CreateObject("target"); });
  SceneManager::Register("harness-plain", [](Scene& s) { s.CreateObject("plain"); });
  SceneManager::Register("harness-redirect", [](Scene& s) {
    s.CreateObject("redirect")->AddComponent<Redirect>();
    s.CreateObject("built after")->AddComponent<Witness>()->log = &log;
  });
  for (bool onDestroy : {false, true}) {
    SCOPED_TRACE(onDestroy ? "from a destroy hook" : "from Awake");
    log.clear();
    Redirect::onDestroy = onDestroy;
    Harness h;
    ASSERT_TRUE(h.Load("harness-redirect"));
    if (onDestroy) {
      EXPECT_TRUE(log.empty());
      ASSERT_TRUE(h.Load("harness-plain"));
    }
    EXPECT_EQ(log, std::vector<std::string>{"built after destroyed"});
    EXPECT_EQ(h.engine().sceneName(), "harness-target");
    h.Frames(2);
    EXPECT_EQ(h.engine().sceneName(), "harness-target");
  }
}

// Asks for a background load of "harness-async-b" as soon as it is created.
struct LoadsInBackground : Component {
  void Awake() override { SceneManager::LoadSceneAsync("harness-async-b"); }
};

TEST(Harness, BackgroundLoadAskedForByABackgroundLoadedSceneFollowsIt) {
  static std::vector<std::string> log;
  log.clear();
  SceneManager::Register("harness-async-b", [](Scene& s) { s.CreateObject("b"); });
  SceneManager::Register("harness-async-a", [](Scene& s) {
    s.CreateObject("a")->AddComponent<LoadsInBackground>();
    s.CreateObject("built after")->AddComponent<Witness>()->log = &log;
  });
  Harness h;
  auto first = h.engine().LoadSceneAsync("harness-async-a");
  h.Frames(6);
  EXPECT_EQ(h.engine().sceneName(), "harness-async-b");
  EXPECT_FALSE(first->isDone) << "dropped for the newer load before it was switched to";
  EXPECT_EQ(log, std::vector<std::string>{"built after destroyed"});
}

// Asks for a background load of "harness-async-b" as its scene is torn down.
struct LoadsInBackgroundWhenLeft : Component {
  void OnDestroy() override { SceneManager::LoadSceneAsync("harness-async-b"); }
};

TEST(Harness, BackgroundLoadAskedForAsTheOldSceneGoesIsKept) {
  SceneManager::Register("harness-async-b", [](Scene& s) { s.CreateObject("b"); });
  SceneManager::Register("harness-leaving", [](Scene& s) {
    s.CreateObject("leaving")->AddComponent<LoadsInBackgroundWhenLeft>();
  });
  SceneManager::Register("harness-async-c", [](Scene& s) { s.CreateObject("c"); });
  Harness h;
  ASSERT_TRUE(h.Load("harness-leaving"));
  auto toC = h.engine().LoadSceneAsync("harness-async-c");
  h.Frames(2);
  EXPECT_TRUE(toC->isDone);
  EXPECT_EQ(h.engine().sceneName(), "harness-async-c");
  h.Frames(2);
  EXPECT_EQ(h.engine().sceneName(), "harness-async-b");
}

}  // namespace
}  // namespace ft
