// A ball is judged only once it has crossed the goal line: balls sent at the woodwork from every
// entry point across each post and the bar are judged when, and only when, they cross.
#include <algorithm>
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/SceneNames.h"

namespace scoring_test {
namespace {

TEST_F(ScoringSceneTest, ABallOffTheInsideOfAPostThatNeverCrossesIsNotAGoal) {
  Load("F");
  Find(game::names::kGoalkeeper)->SetActive(false);
  ft::GameObject* ball = Ball();
  ASSERT_NE(ball, nullptr);
  Hold(ball, {-0.08f, 1.2f, -4.0f});
  h->Frames(1);
  auto* body = ball->GetComponent<ft::Rigidbody>();
  body->useGravity = true;
  body->SetVelocity({0.0f, 0.98f, 20.0f});
  game::PlanePitchStatics::hasBeenRisen = true;
  const Flight run = Follow(ball);
  EXPECT_LT(run.deepestZ, -0.12f);
  EXPECT_EQ(run.verdict, "");
}

// Entry points every centimetre across each post (at half the bar's height, and above it for
// points) and across the bar, for both balls, straight at the goal: a verdict exactly when the ball's
// centre got past the line, and then the one its side of the wood gives.
TEST_F(ScoringSceneTest, SweepsAcrossTheWoodworkGiveAVerdictOnlyToBallsThatCross) {
  struct Sweep {
    std::string_view name;
    float x, y;                      // the wood's edge-on centre line
    bool acrossX;                    // sweep along x (a post) or along y (the bar)
    std::string_view before, after;  // the verdicts on each side of the wood (lower x or y first)
  };
  const Sweep sweeps[] = {
      {"right post", 0.0f, 1.2f, true, "GOAL!", "WIDE!"},
      {"right post above the bar", 0.0f, 4.0f, true, "POINT!", "WIDE!"},
      {"left post", -6.5f, 1.2f, true, "WIDE!", "GOAL!"},
      {"left post above the bar", -6.5f, 4.0f, true, "WIDE!", "POINT!"},
      {"crossbar", -2.0f, 2.4f, false, "GOAL!", "POINT!"},
  };
  for (std::string_view sport : {"H", "F"}) {
    const float radius = sport == "H" ? 0.035f : 0.082f;
    const int reach = static_cast<int>((0.05f + radius) * 100.0f) + 2;  // cm beyond the wood's touch
    for (const Sweep& s : sweeps) {
      int crossed = 0, stopped = 0;
      for (int cm = -reach; cm <= reach; ++cm) {
        const float offset = cm / 100.0f;
        const float x = s.acrossX ? s.x + offset : s.x, y = s.acrossX ? s.y : s.y + offset;
        SCOPED_TRACE(std::string(sport) + " " + std::string(s.name) + " at " + std::to_string(offset));
        Load(sport);
        Find(game::names::kGoalkeeper)->SetActive(false);
        ft::GameObject* ball = Ball();
        ASSERT_NE(ball, nullptr);
        LaunchStraight(ball, x, y, 25.0f);
        const Flight run = Follow(ball);
        const bool didCross = run.deepestZ > radius;  // wholly past the line at some moment
        EXPECT_EQ(!run.verdict.empty(), didCross) << "deepest z " << run.deepestZ << ", " << run.verdict;
        if (didCross) {
          ++crossed;
          // Clear of the wood the side decides; a ball deflected by it may go either way.
          if (offset < -(0.05f + radius)) {
            EXPECT_EQ(run.verdict, s.before);
          }
          if (offset > 0.05f + radius) {
            EXPECT_EQ(run.verdict, s.after);
          }
        } else {
          ++stopped;
        }
      }
      // The sweep reaches past the wood on both sides and meets it in the middle.
      EXPECT_GT(crossed, 0) << sport << " " << s.name;
      EXPECT_GT(stopped, 0) << sport << " " << s.name;
    }
  }
}

}  // namespace
}  // namespace scoring_test
