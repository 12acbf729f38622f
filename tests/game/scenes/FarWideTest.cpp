// The scoring plane and the ground reach every crossing a ball can make: the widest shot of the game,
// from the far right corner of the furthest hurling band swiped the full 30 degrees to the right with
// the strongest wind blowing the same way, crosses the line far wide and is judged WIDE!.
#include <string>

#include "GameSceneFixture.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GoalLineReach.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {
namespace {

TEST_F(GameSceneTest, TheWidestShotIsJudgedWide) {
  for (float meter : {0.0f, 10.0f, 20.0f}) {
    SCOPED_TRACE("meter " + std::to_string(meter));
    Load("H");
    ASSERT_NE(PlaceAt({31.0f, 0.035f, -110.0f}, true), nullptr);
    h->Frames(1);
    Ball()->GetComponent<game::script_sliotar>()->randomWind = {0.5f, 0.0f, 0.0f};
    ASSERT_TRUE(RaiseAtMeter(meter));
    ASSERT_TRUE(RunUntilWindowOpen());
    SwipeAt(30.0f);
    const auto crossing = FollowToGoalLine();
    ASSERT_TRUE(crossing.has_value());
    // Beyond where the plane used to end, and within the reach the plane is sized from.
    EXPECT_GT(crossing->x, 76.75f);
    EXPECT_LT(crossing->x + 3.25f, game::ReachableCrossingHalfWidth());
    EXPECT_TRUE(
        h->RunUntil([&] { return h->LabelText(std::string(game::names::kTextInfo)) == "WIDE!"; }, 1.0));
  }
}

}  // namespace
}  // namespace scene_test
