// The game scene as built: its named objects, the ball template, and ten seconds of play in every
// mode and sport.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Debug.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_post.h"

namespace scene_test {
namespace {

namespace names = game::names;
using ft::Prefs;

// One hurling load is enough for both sports' objects, because Find also returns those that are
// switched off. An object renamed in the scene but not in the name constants, or the other way
// round, shows up here.
TEST_F(GameSceneTest, EveryNamedObjectIsInTheScene) {
  Load("H");
  const std::vector<std::string_view> objects = {
      names::kMainCamera,
      names::kGameManager,
      names::kPlayer,
      names::kTrainingSequencer,
      names::kPuckSound,
      names::kKickSound,
      names::kPitch,
      names::kGoalPosts,
      names::kPostLeft,
      names::kPostRight,
      names::kCrossbar,
      names::kPostLeftTrigger,
      names::kPostRightTrigger,
      names::kCrossbarTrigger,
      names::kGoalNet,
      names::kClothCollider,
      names::kUniversalPlane,
      names::kTimeLimit,
      names::kGoalkeeper,
      names::kGoalkeeperHurling,
      names::kGoalkeeperFootball,
      names::kBoxGoalkeeper,
      names::kBoxGoalkeeperFootball,
      names::kBoxHurley,
      names::kBoxLeftHand,
      names::kBoxRightHand,
      names::kSliotarLocation,
      names::kUmpireLeft,
      names::kUmpireRight,
      names::kHurley,
      names::kBoot,
      names::kPenaltyLookAt,
      names::kSliotar,
      names::kSliotarSpin,
      names::kSliotarVisual1,
      names::kSliotarVisual2,
      names::kFootballVisual,
      names::kBonusMark,
      names::kCanvas,
      names::kTextInfo,
      names::kTextDist,
      names::kTextScore,
      names::kTextBestScore,
      names::kTextUserName,
      names::kTextSD,
      names::kTextTimed,
      names::kTextLongRange,
      names::kTextTopScore,
      names::kTextBonus,
      names::kTopScoreBackground,
      names::kAchievementBackground,
      names::kTextWindSpeed,
      names::kImageWindDirection,
      names::kSliderMeter,
      names::kSliotarImage1,
      names::kSliotarImage2,
      names::kSliotarImage3,
      names::kButtonPause,
      names::kTextTraining,
      names::kPanelAds,
      names::kTextAdPanel,
      names::kTextAdPanelQuestionMark,
      names::kAdPanelSliotarImage,
      names::kButtonAdAccept,
      names::kButtonAdDecline,
      names::kPanelGameOver,
      names::kTextGameOver,
      names::kButtonPlayAgain,
      names::kButtonPostScore,
      names::kButtonMainMenu,
  };
  // EXPECT rather than ASSERT, so one run reports every missing name.
  for (std::string_view name : objects) EXPECT_NE(Find(name), nullptr) << name;

  struct Tagged {
    std::string_view name, tag;
  };
  // Game code looks some objects up by tag, as the fixture does for the ball, so a right name with
  // a wrong tag would still break play.
  for (const Tagged& t :
       {Tagged{names::kMainCamera, names::tags::kMainCamera}, Tagged{names::kPuckSound, names::tags::kPuck},
        Tagged{names::kKickSound, names::tags::kKick},
        Tagged{names::kClothCollider, names::tags::kClothCollider},
        Tagged{names::kSliotar, names::tags::kSliotar}, Tagged{names::kBonusMark, names::tags::kBonusTag}})
    EXPECT_EQ(Find(t.name)->tag, t.tag) << t.name;

  // The woodwork's triggers sound the post.
  for (std::string_view trigger :
       {names::kPostLeftTrigger, names::kPostRightTrigger, names::kCrossbarTrigger}) {
    ft::GameObject* o = Find(trigger);
    EXPECT_NE(o->GetComponent<game::script_post>(), nullptr) << trigger;
    // The ASSERTs guard the lines after them: the source must exist before its clip is read, and
    // the clip before its name.
    ASSERT_NE(o->GetComponent<ft::AudioSource>(), nullptr) << trigger;
    ASSERT_NE(o->GetComponent<ft::AudioSource>()->clip, nullptr) << trigger;
    EXPECT_EQ(o->GetComponent<ft::AudioSource>()->clip->name, "post");
  }
  // The woodwork where the ball meets it: posts at x = 0 and -6.5, the bar at 2.4.
  EXPECT_FLOAT_EQ(Find(names::kPostRight)->transform().position().x, 0.0f);
  // With the right post at 0 this makes the goal 6.5 wide and puts its middle at x = -3.25, the x
  // at which the training ball is set down.
  EXPECT_FLOAT_EQ(Find(names::kPostLeft)->transform().position().x, -6.5f);
  EXPECT_FLOAT_EQ(Find(names::kCrossbar)->transform().position().y, 2.4f);
}

// Loads each sport in training and inspects the ball in play after the first frame, so the checks
// cover the template together with what the sport's set-up changes on it.
TEST_F(GameSceneTest, BallTemplateCarriesWhatTheBallNeeds) {
  struct Case {
    std::string_view sport;
    float mass, radius;
    bool hurlingVisuals;
  };
  // The masses come from the tuning constants and follow any retuning, while the radii are written
  // out here and must be changed by hand along with the ball.
  for (const Case& c : {Case{"H", game::tuning::kHurlingMass, 0.6f, true},
                        Case{"F", game::tuning::kFootballMass, 1.4f, false}}) {
    SCOPED_TRACE(std::string(c.sport));
    Load(c.sport, "training");
    ft::GameObject* ball = Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag, "sliotar");
    auto* body = ball->GetComponent<ft::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, c.mass);
    EXPECT_TRUE(body->useGravity);
    ASSERT_NE(ball->GetComponent<ft::SphereCollider>(), nullptr);
    EXPECT_FLOAT_EQ(ball->GetComponent<ft::SphereCollider>()->radius, c.radius);
    EXPECT_NE(ball->GetComponent<ft::ConstantForce>(), nullptr);
    // Searched for under the ball's own transform, so the spin object has to be part of this ball
    // and not merely somewhere in the scene.
    ft::Transform* spin = ball->transform().Find(names::kSliotarSpin);
    ASSERT_NE(spin, nullptr);
    auto* animation = spin->gameObject()->GetComponent<ft::Animation>();
    ASSERT_NE(animation, nullptr);
    // Compares the whole list, so an added clip fails the test just as a missing one does.
    EXPECT_EQ(animation->clipNames(), std::vector<std::string>{"rotate_sliotar"});
    EXPECT_FALSE(animation->IsPlaying());  // it spins from the lift on
    // The ball shows its own sport's visuals only.
    EXPECT_EQ(Find(names::kSliotarVisual1)->activeSelf(), c.hurlingVisuals);
    EXPECT_EQ(Find(names::kSliotarVisual2)->activeSelf(), c.hurlingVisuals);
    EXPECT_EQ(Find(names::kFootballVisual)->activeSelf(), !c.hurlingVisuals);
  }
}

// Both sports start training from the same spot, level with the middle of the goal. The goal line
// is z = 0, so z = -30 must read as 30m on the label.
TEST_F(GameSceneTest, TrainingBallShowsItsDistance) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    Load(sport, "training");
    const ft::Vector3 at = Ball()->transform().position();
    EXPECT_FLOAT_EQ(at.x, -3.25f);
    EXPECT_FLOAT_EQ(at.z, -30.0f);
    EXPECT_EQ(h->LabelText(std::string(names::kTextDist)), "DIST: 30m");
    EXPECT_TRUE(Find(names::kTextTraining)->activeSelf());
  }
}

// The player times the tap by the meter: its level, drawn over the track from the bottom, rises and
// falls with the meter's slider through the whole range.
TEST_F(GameSceneTest, TheMeterShowsItsLevelFromTheBottom) {
  // The sport does not matter to the meter, so one load is enough.
  Load("H");
  ft::GameObject* meter = h->scene().Find(names::kSliderMeter, true);
  ft::GameObject* fill = h->scene().Find(names::kSliderMeterFill, true);
  ASSERT_NE(fill, nullptr);
  // Being a child of the meter, the level moves with it when the layout places the meter
  // elsewhere.
  ASSERT_EQ(fill->transform().parent(), &meter->transform());
  auto* slider = meter->GetComponent<ft::Slider>();
  auto* level = fill->GetComponent<ft::Image>();
  ASSERT_TRUE(slider && level);
  // The fill amount alone would pass for a level nobody can see, so the object, its image and its
  // opacity are checked as well.
  EXPECT_TRUE(fill->activeInHierarchy() && level->enabled && level->color.a > 0.5f);
  EXPECT_TRUE(level->filled && level->fillMethod == ft::FillMethod::Vertical && level->fillOrigin == 0);
  // Both start far outside the range of a level, so the first frame replaces them.
  float low = 1e9f, high = -1e9f;
  // 240 frames of 1/60 s are 4 seconds, which has to be long enough for the slider to touch both
  // ends.
  for (int frame = 0; frame < 240; ++frame) {
    h->Frames(1);
    // Compared exactly and in every frame: the level has to carry the slider's value of the same
    // frame, and one that lagged a frame behind would fail as soon as the slider moved.
    ASSERT_EQ(level->fillAmount, slider->normalizedValue()) << "frame " << frame;
    low = std::min(low, level->fillAmount), high = std::max(high, level->fillAmount);
  }
  // Exact ends, so the sweep has to land on 0 and 1 in frames that are sampled; a level that
  // turned back at 0.98 would fail.
  EXPECT_EQ(low, 0.0f);
  EXPECT_EQ(high, 1.0f);
}

// Leaves the game alone for 600 frames, which is 10 seconds, in each case. With no input nothing
// may move on: the ball, the number of balls and the shot number must be as they were at the
// start, while the meter keeps sweeping.
TEST_F(GameSceneTest, RunsTenSecondsInEveryModeWithTheMeterCycling) {
  struct Case {
    std::string_view sport, mode, longRange;
  };
  // Each mode appears at least once and each sport three times, but not every mode is paired with
  // both sports.
  const Case cases[] = {{"H", "main_game", "no"},    {"F", "main_game", "no"},  {"H", "main_game", "yes"},
                        {"F", "sudden_death", "no"}, {"H", "timed_game", "no"}, {"F", "training", "no"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sport) + " " + std::string(c.mode) + " " + std::string(c.longRange));
    // Cleared before Load, so the scan at the end covers messages from loading the scene as well
    // as from play, and none from the case before.
    ft::Debug::Clear();
    Load(c.sport, c.mode, c.longRange);
    // Kept so that the end of the run can tell the same ball from a replacement that merely looks
    // like it.
    ft::GameObject* first = Ball();
    ASSERT_NE(first, nullptr);
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 600; ++frame) {
      h->Frames(1);
      // The meter is read from the preference store, where the game publishes it as a fraction,
      // and not from the slider.
      const float meter = Prefs::GetFloat(game::keys::kCycleAnglePercent);
      low = std::min(low, meter), high = std::max(high, meter);
    }
    // Nobody tapped: the same ball waits with its meter sweeping its whole range.
    EXPECT_EQ(Ball(), first);
    // The tag lookup returns one ball however many there are, so the count is checked separately
    // to catch a second ball beside the first.
    EXPECT_EQ(h->scene().FindGameObjectsWithTag(names::tags::kSliotar).size(), 1u);
    // These bounds allow the sweep to overshoot its ends, but it has to reach both.
    EXPECT_LE(low, 0.0f);
    EXPECT_GE(high, 1.0f);
    // The six loads share one harness, so this also shows that the shot number does not climb from
    // one case to the next.
    EXPECT_EQ(game::script_Player::getShotNumber(), 1);
    // Problems that are only logged would not fail a test by themselves, so the log is searched
    // for the two texts that mark them. The offending line is printed with the failure.
    for (const std::string& line : ft::Debug::Lines()) {
      EXPECT_EQ(line.find("must be assigned"), std::string::npos) << line;
      EXPECT_EQ(line.find("[scene]"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace scene_test
