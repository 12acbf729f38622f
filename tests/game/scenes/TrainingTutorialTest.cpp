// The training tutorial in the game scene, from its first message to free practice. The player is
// scripted through the ball's own step operations (tap, strike, next ball) and the scoring plane's
// report of a met objective.
#include <string>
#include <tuple>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/shot/TrainingSteps.h"
#include "game/shot/script_training_score_area.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace signals = game::signals;
using game::TrainingSteps;

class TrainingTutorialTest : public GameSceneTest {
 protected:
  void Tap() { Then(TrainingSteps::UpdateTrainingTapCompleted); }
  void Strike() { Then(TrainingSteps::UpdateTrainingShotTaken); }
  void NextBall() { Then(TrainingSteps::SetTrainingPrefs); }
  void Play() {
    Tap();
    Strike();
  }
  void Then(void (*op)()) {
    op();
    h->Frames(2);
  }
  std::string Message() { return Find(names::kTextTraining)->GetComponent<ft::Text>()->text; }
  bool MessageShown() { return Shown(names::kTextTraining); }
  bool GoalDrawn() {
    for (auto* r : Find(names::kGoalPosts)->GetComponentsInChildren<ft::MeshRenderer>(true))
      if (r->enabled) return true;
    return false;
  }
  // Every step counter's text, to see that nothing moved.
  std::vector<std::string> Counters() {
    std::vector<std::string> out;
    for (auto kind :
         {game::TrainingStep::TapCompleted, game::TrainingStep::ShotTaken, game::TrainingStep::SliotarPlaced})
      for (int n = 1; n <= game::kTrainingStepCount; ++n)
        out.push_back(ft::Prefs::GetString(game::TrainingStepKey(n, kind)));
    return out;
  }
  // A shot that misses the waiting objective, then one that meets it.
  void MissThenMeet(const signals::ObjectiveStatus& objective) {
    ASSERT_TRUE(objective.Is(signals::Objective::Waiting));
    const std::vector<std::string> before = Counters();
    const std::string message = Message();
    for (int miss = 0; miss < 2; ++miss) {
      NextBall();
      Play();
    }
    EXPECT_EQ(Counters(), before) << "the step is held while its objective waits";
    EXPECT_EQ(Message(), message);
    EXPECT_FALSE(MessageShown());
    objective.Set(signals::Objective::Yes);  // the scoring plane's report
    h->Frames(2);
  }
};

TEST_F(TrainingTutorialTest, FromTheFirstMessageToFreePractice) {
  struct Texts {
    std::string_view sport, wind, point, goal, done;
  };
  const Texts sports[] = {
      {"H", "Tap to rise again. Watch the wind direction!", "Hit the sliotar over the bar for one point",
       "Hit the sliotar into the goal for three points",
       "Training complete! Take as many practice shots as you like!"},
      {"F", "Tap to set the shot again. Watch the wind direction!",
       "Kick the ball over the bar for one point", "Kick the ball into the goal for three points",
       "Training complete! Take as many practice kicks as you like!"}};
  for (const Texts& t : sports) {
    SCOPED_TRACE(std::string(t.sport));
    Load(t.sport, "training");
    // Step 1: the first message alone; the goal is not drawn, but it still stops and judges a ball.
    EXPECT_TRUE(MessageShown());
    EXPECT_FALSE(Message().empty());
    EXPECT_FALSE(Shown(names::kSliderMeter));
    EXPECT_FALSE(Shown(names::kPanelWind));
    EXPECT_FALSE(Shown(names::kGoalkeeper));
    EXPECT_FALSE(GoalDrawn());
    for (std::string_view part :
         {names::kPostLeft, names::kCrossbar, names::kGoalNet, names::kClothCollider, names::kUniversalPlane})
      EXPECT_TRUE(Shown(part)) << part;
    EXPECT_TRUE(Find(names::kPostLeft)->GetComponent<ft::Collider>()->enabled);
    EXPECT_EQ(ft::Prefs::GetString(game::keys::kTrainingAllowsMiss), "YES");
    Tap();
    EXPECT_FALSE(MessageShown());
    Strike();

    // Step 2: the height meter.
    NextBall();
    EXPECT_TRUE(Shown(names::kSliderMeter));
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Message(), "Tap to set the Shot Height Meter");
    Tap();
    EXPECT_FALSE(MessageShown());
    Strike();

    // Step 3: the wind.
    NextBall();
    EXPECT_TRUE(Shown(names::kPanelWind));
    EXPECT_EQ(Message(), t.wind);
    Play();

    // Step 4: the goal and the point area; the point objective holds it.
    NextBall();
    EXPECT_TRUE(GoalDrawn());
    EXPECT_TRUE(Shown(names::kTrainingPointArea));
    EXPECT_TRUE(Shown(names::kTextInfo));
    EXPECT_EQ(Message(), t.point);
    Play();
    MissThenMeet(signals::kTrainingPointObjectiveStatus);

    // Step 5: the goal area replaces the point area; the goal objective holds it.
    NextBall();
    EXPECT_EQ(Message(), t.goal);
    EXPECT_TRUE(MessageShown());
    EXPECT_TRUE(Shown(names::kTrainingGoalArea));
    EXPECT_FALSE(Shown(names::kTrainingPointArea));
    EXPECT_FALSE(Shown(names::kGoalkeeper));
    Play();
    MissThenMeet(signals::kTrainingGoalObjectiveStatus);

    // Step 6: the goalkeeper.
    NextBall();
    EXPECT_EQ(Message(), "Now try to score a goal past the goalkeeper");
    EXPECT_TRUE(Shown(names::kGoalkeeper));
    EXPECT_FALSE(Shown(names::kTrainingGoalArea));
    Play();
    MissThenMeet(signals::kTrainingGoalkeeperObjectiveStatus);

    // Step 7: done; the next strike hides the message and free practice shows nothing more.
    NextBall();
    EXPECT_EQ(Message(), t.done);
    EXPECT_TRUE(MessageShown());
    Play();
    EXPECT_FALSE(MessageShown());
    for (int ball = 0; ball < 3; ++ball) {
      NextBall();
      Play();
      EXPECT_FALSE(MessageShown());
      EXPECT_EQ(Message(), t.done);
    }
    EXPECT_TRUE(Shown(names::kGoalkeeper));
    EXPECT_TRUE(GoalDrawn());
  }
}

TEST_F(TrainingTutorialTest, OutsideTrainingNoMessageOrTargetAppears) {
  Load("H", "main_game");
  for (int ball = 0; ball < 5; ++ball) {
    NextBall();
    Play();
  }
  EXPECT_EQ(ft::Prefs::GetString(game::TrainingStepKey(5, game::TrainingStep::ShotTaken)), "YES");
  EXPECT_FALSE(MessageShown());
  EXPECT_FALSE(Shown(names::kTrainingPointArea));
  EXPECT_FALSE(Shown(names::kTrainingGoalArea));
  EXPECT_TRUE(GoalDrawn());
  EXPECT_TRUE(Shown(names::kSliderMeter));
}

TEST_F(TrainingTutorialTest, TheSportsTrainingBallsWaitBesideTheSpotOnlyInTraining) {
  for (auto [sport, sliotars, footballs] : {std::tuple{"H", 3, 0}, std::tuple{"F", 0, 3}}) {
    SCOPED_TRACE(sport);
    Load(sport, "training");
    ASSERT_TRUE(Shown(names::kTrainingBalls));
    int shown[2] = {0, 0};
    for (ft::Transform* ball : Find(names::kTrainingBalls)->transform().children())
      if (ball->gameObject()->activeSelf()) ++shown[ball->gameObject()->name == "training_sliotar" ? 0 : 1];
    EXPECT_EQ(shown[0], sliotars);
    EXPECT_EQ(shown[1], footballs);
  }
  Load("H", "main_game");
  EXPECT_FALSE(Shown(names::kTrainingBalls));
}

TEST_F(TrainingTutorialTest, ATargetAreaPulsesWhenTheBallFliesThroughIt) {
  Load("H", "main_game");
  ft::GameObject* areas[] = {Find(names::kTrainingPointArea), Find(names::kTrainingGoalArea)};
  for (ft::GameObject* area : areas) area->SetActive(true);
  // Straight from the furthest band: over the bar, about 5 m up, through the point area only.
  const auto crossing = ShootStraight({-3.25f, 0.035f, -110.0f}, 0.0f);
  ASSERT_TRUE(crossing.has_value());
  ASSERT_GT(crossing->y, 2.4f);
  ASSERT_LT(crossing->y, 7.0f);
  h->Frames(2);
  EXPECT_TRUE(areas[0]->GetComponent<ft::Animation>()->IsPlaying());
  EXPECT_FALSE(areas[1]->GetComponent<ft::Animation>()->IsPlaying());
  // Anything but the ball leaves it be.
  h->Seconds(1.0);
  areas[1]->GetComponent<game::script_training_score_area>()->OnTriggerEnter(
      areas[0]->GetComponent<ft::Collider>());
  EXPECT_FALSE(areas[1]->GetComponent<ft::Animation>()->IsPlaying());
}

}  // namespace
}  // namespace scene_test
