// The scoring wiring fed from the parts the scene's builders return: the whole game scene wires
// every reference, and a part that is missing is named in the debug log and the check, never left
// out silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/GoalArea.h"
#include "game/scenes/ScoringWiring.h"
#include "game/scenes/WiringCheck.h"
#include "game/scoring/script_plane_pitch.h"
#include "game/scoring/script_universal_plane.h"

namespace scene_test {
namespace {

bool LogSays(const std::string& text) {
  const auto& lines = ft::Debug::Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(GameSceneTest, TheGameSceneWiresEveryReference) {
  ft::Debug::Clear();
  Load("H");
  EXPECT_FALSE(LogSays("cannot wire"));
  auto* plane = Find(game::names::kUniversalPlane)->GetComponent<game::script_universal_plane>();
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(plane->objPanelAds);
  EXPECT_TRUE(plane->objTextInfo);
  EXPECT_TRUE(plane->playerScript);
}

// The offer panel is not built: the check names it and the log says so; the planes are still
// built, without it.
TEST(ScoringWiring, AMissingPartIsNamedAtBuild) {
  static std::vector<std::string> missing;
  ft::SceneManager::Register("wiring probe", [](ft::Scene& scene) {
    const game::GoalArea area = game::BuildGoalArea(scene);
    game::GameUi ui = game::BuildGameUi(scene);
    scene.Destroy(ui.panelAds);
    ui.panelAds = nullptr;
    game::WiringCheck check("wiring probe");
    game::AttachScoring(ui, area, {scene.CreateObject("manager"), scene.CreateObject("player")}, check);
    missing = check.missing();
  });
  ft::Debug::Clear();
  ft::Harness h;
  ASSERT_TRUE(h.Load("wiring probe"));
  EXPECT_EQ(missing, std::vector<std::string>{"the offer panel"});
  EXPECT_TRUE(LogSays("wiring probe: cannot wire the offer panel"));
  ft::Scene& scene = h.scene();
  auto* plane = scene.Find(game::names::kUniversalPlane)->GetComponent<game::script_universal_plane>();
  ASSERT_NE(plane, nullptr);
  EXPECT_FALSE(plane->objPanelAds);
  EXPECT_TRUE(plane->objTextInfo);
  EXPECT_NE(scene.Find(game::names::kPitch)->GetComponent<game::script_plane_pitch>(), nullptr);
}

}  // namespace
}  // namespace scene_test
