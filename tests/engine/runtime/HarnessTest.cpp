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

}  // namespace
}  // namespace ft
