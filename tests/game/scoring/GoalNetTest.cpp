// A goal pushes the net: the net's collider rides on the ball for half a second, then stays where
// the ball took it, outlives the ball and is back at rest for the next one.
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/shot/script_Player.h"

namespace scoring_test {
namespace {

TEST_F(ScoringSceneTest, TheNetFollowsAGoalForHalfASecondAndStaysWhereItWasTaken) {
  Load("H");
  Find(game::names::kGoalkeeper)->SetActive(false);
  ft::Ref<ft::GameObject> ball = Ball();
  ft::Ref<ft::GameObject> net = Find(game::names::kClothCollider);
  ASSERT_TRUE(ball && net);
  LaunchStraight(ball.get(), -3.25f, 1.0f, 3.0f);
  const double verdict = TimeWhenLabelReads(game::names::kTextInfo, "GOAL!");
  ASSERT_GT(verdict, 0.0);
  EXPECT_EQ(net->transform().parent(), &ball->transform());
  h->Seconds(0.3);
  EXPECT_NEAR(net->transform().position().z, ball->transform().position().z, 1e-3f) << "it rides on the ball";
  h->Seconds(0.3);
  EXPECT_EQ(net->transform().parent(), nullptr);
  const ft::Vector3 left = net->transform().position();
  h->Seconds(0.4);
  EXPECT_EQ(net->transform().position(), left) << "released, it no longer follows the ball";
  ASSERT_NE(WaitForNewBall(ball), nullptr);
  h->Frames(2);
  EXPECT_FALSE(ball) << "the goal's ball is gone";
  ASSERT_TRUE(net) << "the net's collider outlives the ball";
  EXPECT_EQ(net->transform().position(), game::script_Player::kClothColliderRest) << "back at rest";
}

}  // namespace
}  // namespace scoring_test
