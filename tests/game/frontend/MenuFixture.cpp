/*
 * Gives each menu test a new harness over cleared class-wide state, log, settings and opened
 * addresses. Load and Run then act on that harness, so they need SetUp to have run.
 */
#include "MenuFixture.h"

#include "engine/device/Application.h"
#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"

namespace menu_test {

void MenuTest::SetUp() {
  game::RegisterScenes();
  game::ResetClassWideState();
  ft::Debug::Clear();
  ft::Settings::Clear();
  ft::Application::ClearOpenedUrls();
  h = std::make_unique<ft::Harness>();
}

void MenuTest::TearDown() {
  h.reset();
}

void MenuTest::Load(const std::string& scene) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(h->Load(scene)) << scene;
  h->Frames(1);
}

void MenuTest::Run(const std::string& script) {
  // The runner's output collects in `printed`, which SetUp does not empty.
  ft::InputScript runner(*h, printed);
  std::istringstream in(script);
  const ft::Result<void> played = runner.Run(in);
  ASSERT_TRUE(played) << ft::MessageOf(played) << "\nin scene " << Scene() << "\n" << script;
}

std::string MenuTest::Scene() const {
  return ft::SceneManager::ActiveSceneName();
}

std::string MenuTest::Text(const std::string& key) const {
  return ft::Prefs::GetString(key);
}

}  // namespace menu_test
