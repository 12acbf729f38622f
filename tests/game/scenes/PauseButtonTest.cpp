// The pause button sits in the left sixth of the screen, where a touch never raises the ball, so
// pausing cannot also play the ball.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"

namespace scene_test {
namespace {

TEST_F(GameSceneTest, PauseButtonLiesInTheLeftSixthAtEveryScreenSize) {
  Load("H");
  ft::GameObject* pause = Find(game::names::kButtonPause);
  ASSERT_NE(pause, nullptr);
  const auto* rect = pause->GetComponent<ft::RectTransform>();
  ASSERT_NE(rect, nullptr);
  for (auto [w, hgt] : {std::pair{540, 960}, {1080, 1920}, {720, 1600}}) {
    ft::Input::frame().screenWidth = w;
    ft::Input::frame().screenHeight = hgt;
    const ft::Rect r = rect->ScreenRect();
    EXPECT_GE(r.x, 0.0f) << w;
    EXPECT_LT(r.x + r.width, static_cast<float>(w / 6)) << w << "x" << hgt;
    EXPECT_LE(r.y + r.height, static_cast<float>(hgt)) << w << "x" << hgt;
  }
}

}  // namespace
}  // namespace scene_test
