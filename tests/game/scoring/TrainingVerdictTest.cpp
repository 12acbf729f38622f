// In training the scoring plane only reports to the tutorial: a goal or point meets a waiting
// objective and shows its verdict only while that objective is waiting or met; no sound, umpire,
// record or notice. A wide still starts the life loss, which training absorbs.
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/audio/AudioLog.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;

TEST_F(ScoringSceneTest, TrainingVerdictsFollowTheTutorialsObjectives) {
  struct Case {
    float x, y;
    std::string_view objective, statusBefore, shown, statusAfter;
  };
  const Case cases[] = {
      {-3.0f, 1.0f, keys::kTrainingGoalObjectiveStatus, "WAITING", "GOAL!", "YES"},
      {-3.0f, 1.0f, keys::kTrainingGoalObjectiveStatus, "NO", "", "NO"},
      {-3.0f, 5.0f, keys::kTrainingPointObjectiveStatus, "WAITING", "POINT!", "YES"},
      {-3.0f, 5.0f, keys::kTrainingPointObjectiveStatus, "YES", "POINT!", "YES"},
      {-3.0f, 5.0f, keys::kTrainingPointObjectiveStatus, "NO", "", "NO"},
      {5.0f, 1.0f, keys::kTrainingPointObjectiveStatus, "WAITING", "WIDE!", "WAITING"},
      {5.0f, 1.0f, keys::kTrainingPointObjectiveStatus, "NO", "", "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.objective) + " " + std::string(c.statusBefore) + " at " + std::to_string(c.x) +
                 ", " + std::to_string(c.y));
    Load("H", "training");
    ClearGoalMouth();
    Prefs::SetString(c.objective, c.statusBefore);
    const ft::Ref<ft::GameObject> ball = Ball();
    LaunchStraight(ball.get(), c.x, c.y);
    // The verdict comes at the latest 0.8 s after the entry (about 0.2 s of flight).
    h->RunUntil([&] { return Verdict() != ""; }, 1.2);
    EXPECT_EQ(Verdict(), c.shown);
    h->Seconds(0.5);
    EXPECT_EQ(Prefs::GetString(c.objective), c.statusAfter);
    EXPECT_EQ(Prefs::GetString(keys::kUmpireAction), "");
    EXPECT_EQ(ft::AudioLog::Count("goal_cheer") + ft::AudioLog::Count("point_cheer") +
                  ft::AudioLog::Count("wide_groan"),
              0);
    EXPECT_EQ(Prefs::GetInt("Points Total"), 0);
    EXPECT_EQ(Prefs::GetInt("Wides Total"), 0);
    EXPECT_EQ(h->LabelText(std::string(game::names::kTextTopScore)), "");
    EXPECT_GE(game::GameManagerStatics::lives, 99);
    // The next ball comes whatever the verdict.
    EXPECT_NE(WaitForNewBall(ball, 2.0), nullptr);
  }
}

}  // namespace
}  // namespace scoring_test
