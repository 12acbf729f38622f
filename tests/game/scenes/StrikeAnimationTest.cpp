// The hurley's swing and the boot's kick in the game scene: frozen at rest for a new ball, swung up
// and held at the tap, completed at the strike; and the rig's placement for a penalty.
#include <string>

#include "GameSceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/officials/script_hurley.h"
#include "game/scenes/StrikeClips.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using ft::Prefs;

constexpr float kSpeed = 0.85f;

class StrikeAnimationTest : public GameSceneTest {
 protected:
  ft::Animation* Clips(std::string_view rig) const { return Find(rig)->GetComponent<ft::Animation>(); }
  // Follows the clip for at most `seconds` until it ends or is rewound for the next ball: whether it
  // froze mid-swing, and how far it got.
  struct Swing {
    bool frozenMidSwing = false;
    float furthest = 0.0f;
  };
  Swing Follow(ft::Animation* clips, double seconds) {
    Swing s;
    h->RunUntil(
        [&] {
          const float t = clips->Time("");
          if (t < s.furthest) return true;  // rewound: the next ball
          s.furthest = t;
          if (clips->IsPlaying() && clips->Speed("") == 0.0f) s.frozenMidSwing = true;
          return !clips->IsPlaying();
        },
        seconds);
    return s;
  }
  bool Completed(const Swing& s, ft::Animation* clips) const {
    return !clips->IsPlaying() || s.furthest > 1.2f;
  }
};

TEST_F(StrikeAnimationTest, TheHurleyRestsForANewBallSwingsUpAtTheTapAndHoldsAtTheTop) {
  Load("H");
  ft::Animation* clips = Clips(names::kHurley);
  // The ball set up and waiting for the tap: frozen on the first frame.
  ASSERT_TRUE(h->RunUntil([&] { return Ball() && Ball()->GetComponent<ft::Component>()->started(); }, 3.0));
  h->Frames(3);
  EXPECT_EQ(clips->Speed(""), 0.0f);
  EXPECT_LT(clips->Time(""), 0.03f);
  ASSERT_TRUE(RaiseAtMeter(20.0f));
  h->Frames(1);
  EXPECT_EQ(clips->Speed(""), kSpeed);
  EXPECT_TRUE(clips->IsPlaying());
  h->Seconds(0.8);
  EXPECT_EQ(clips->Speed(""), 0.0f) << "no hold at the top of the back-swing";
  EXPECT_NEAR(clips->Time(""), game::kHurleyHoldTime, 0.02f);
  const ft::Vector3 top = Find(game::kHurleySwingPivot)->transform().localEulerAngles();
  EXPECT_GT(glm::length(top), 10.0f) << "the hurley did not move";

  // A new ball while the hurley is up: back to the first frame, frozen there.
  PlaceAt({-3.25f, 0.0f, -30.0f}, true);
  h->Frames(3);
  EXPECT_EQ(clips->Speed(""), 0.0f);
  EXPECT_LT(clips->Time(""), 0.03f);
}

TEST_F(StrikeAnimationTest, TheStrikeCompletesTheSwingAndAHitBeforeTheHoldIsNeverFrozenAfter) {
  Load("H");
  ASSERT_TRUE(RaiseAtMeter(20.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  ft::Animation* clips = Clips(names::kHurley);
  SwipeAt(0.0f);
  h->Frames(1);
  EXPECT_EQ(clips->Speed(""), kSpeed);
  const Swing struck = Follow(clips, 3.0);
  EXPECT_FALSE(struck.frozenMidSwing) << "the swing froze after the strike";
  EXPECT_TRUE(Completed(struck, clips)) << "the swing stopped at " << struck.furthest;

  // The ball's hit flag raised well before the hold point (a quick swipe): the swing goes through.
  ASSERT_TRUE(RaiseAtMeter(20.0f, 8.0));
  h->Seconds(0.2);
  ASSERT_LT(clips->Time(""), game::kHurleyHoldTime);
  game::HurleyAnimationStatics::SetHasBeenHit(true);
  const Swing quick = Follow(clips, 3.0);
  // (The ball was never struck, so the next ball may rewind the swing before its end.)
  EXPECT_FALSE(quick.frozenMidSwing) << "the hold after the hit froze the hurley";
  EXPECT_GT(quick.furthest, game::kHurleyStrikeTime) << "the swing stopped at " << quick.furthest;
}

TEST_F(StrikeAnimationTest, TheBootStaysStillUntilTheSwipeThenKicks) {
  Load("F");
  ft::Animation* clips = Clips(names::kBoot);
  ASSERT_TRUE(RaiseAtMeter(20.0f));
  ASSERT_TRUE(RunUntilWindowOpen());
  EXPECT_FALSE(clips->IsPlaying());
  const ft::Vector3 rest = Find(game::kBootKickPivot)->transform().localPosition();
  SwipeAt(0.0f);
  h->Frames(1);
  EXPECT_TRUE(clips->IsPlaying());
  EXPECT_EQ(clips->Speed(""), kSpeed);
  h->Seconds(0.3);
  EXPECT_GT(glm::length(Find(game::kBootKickPivot)->transform().localPosition() - rest), 0.1f);
  const Swing kick = Follow(clips, 3.0);
  EXPECT_FALSE(kick.frozenMidSwing);
  EXPECT_TRUE(Completed(kick, clips));
}

TEST_F(StrikeAnimationTest, ARestartClearsAPendingHit) {
  for (auto [sport, rig] : {std::pair{"H", names::kHurley}, std::pair{"F", names::kBoot}}) {
    Load(sport);
    h->Seconds(0.5);
    game::HurleyAnimationStatics::SetHasBeenHit(true);
    game::BootAnimationStatics::SetHasBeenHit(true);
    Prefs::SetString(keys::kRestartHurleyAnimation, "YES");
    h->Frames(2);
    EXPECT_FALSE(Clips(rig)->IsPlaying()) << rig;
    EXPECT_EQ(Prefs::GetString(keys::kRestartHurleyAnimation), "NO");
  }
}

TEST_F(StrikeAnimationTest, APenaltySetsTheRigOnceAndPinsTheKeeperOnTheGroundInFrontOfTheNet) {
  Load("H");
  h->Seconds(1.0);
  Prefs::SetString(keys::kPenaltyInProgress, "YES");
  Prefs::SetString(keys::kPenaltyBallPlaced, "NO");
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(keys::kPenaltyBallPlaced), "YES");
  ft::GameObject* rig = Find(names::kHurley);
  ft::GameObject* keeper = Find(names::kGoalkeeper);
  const ft::Vector3 placed = rig->transform().position();
  EXPECT_LT(glm::length(placed - game::script_hurley::kPenaltyRigPosition), 1e-4f);
  const ft::Vector3 spot = keeper->transform().position();
  EXPECT_EQ(spot.y, 0.0f) << "the keeper stands on the ground";
  EXPECT_GT(spot.z, 0.0f);
  EXPECT_LT(spot.z, 1.8f) << "the keeper stands in front of the back of the net";
  // Every frame of the penalty the keeper is put back and the rig stays.
  keeper->transform().SetPosition({0.0f, 3.0f, 5.0f});
  Find(names::kMainCamera)->transform().Translate({1.0f, 0.0f, 0.0f});
  h->Frames(1);
  EXPECT_EQ(keeper->transform().position(), spot);
  EXPECT_EQ(rig->transform().position(), placed);
  // After the penalty the rig follows the camera again.
  Prefs::SetString(keys::kPenaltyInProgress, "NO");
  h->Frames(1);
  EXPECT_GT(glm::length(rig->transform().position() - placed), 1.0f);
}

}  // namespace
}  // namespace scene_test
