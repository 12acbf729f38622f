// The umpires' flags and the county flag in the game scene: the goal flag goes into the left
// umpire's hand and back and the point flag into the right umpire's, the point flag's own animator
// starts on a point and stands again with the next ball, and the cloth flag blows with the wind.
#include <string>
#include <string_view>

#include "ScoringSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Cloth.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/officials/scriptUmpireFlagLeft.h"
#include "game/officials/script_flag.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;

int AnimPar(ft::GameObject* o) {
  return o->GetComponent<ft::Animator>()->GetInteger("AnimPar");
}

// A goal: the left umpire signals and picks up the goal flag; a point: the right umpire and the
// point flag. Each flag is in its own umpire's hand after the pick-up time, and back on its stand
// at its resting scale after the put-down time.
TEST_F(ScoringSceneTest, EachScoreFlagGoesIntoItsUmpiresHandAndBack) {
  const struct {
    std::string_view action, flag, umpire, animateKey;
    int signal;
  } cases[] = {
      {game::values::kUmpireGoal, "goal_flag", game::names::kUmpireLeft, keys::kAnimateGoalFlag, 3},
      {game::values::kUmpirePoint, "point_flag", game::names::kUmpireRight, keys::kAnimatePointFlag, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flag));
    Load("H");
    ft::GameObject* flag = Find(c.flag);
    ASSERT_NE(flag, nullptr);
    auto* carry = flag->GetComponent<game::UmpireFlagBase>();
    ASSERT_NE(carry, nullptr);
    ft::GameObject* umpire = Find(c.umpire);
    ft::GameObject* hand = carry->objFlagHand.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->transform().IsChildOf(&umpire->transform())) << "the hand is its own umpire's";
    ft::Transform* rest = flag->transform().parent();
    Prefs::SetString(keys::kUmpireAction, c.action);
    h->Frames(1);
    EXPECT_EQ(AnimPar(umpire), c.signal);
    EXPECT_EQ(Prefs::GetString(keys::kUmpireAction), "");
    h->Frames(1);
    EXPECT_EQ(Prefs::GetString(c.animateKey), "");  // taken by the flag
    EXPECT_EQ(flag->transform().parent(), rest) << "not before the pick-up time";
    h->Seconds(carry->timePickUp + 0.05);
    EXPECT_EQ(flag->transform().parent(), &hand->transform());
    EXPECT_GT(flag->transform().position().y, rest->position().y) << "raised in the hand";
    h->Seconds(carry->timePutDown);
    EXPECT_EQ(flag->transform().parent(), rest);
    EXPECT_FLOAT_EQ(flag->transform().localScale().y, game::UmpireFlagBase::kRestScale.y);
  }
}

TEST_F(ScoringSceneTest, ThePointFlagWavesOnAPointAndStandsWithTheNextBall) {
  Load("H");
  ft::GameObject* flag = Find("point_flag");
  ASSERT_NE(flag, nullptr);
  Prefs::SetString(keys::kUmpireAction, game::values::kUmpirePoint);
  Prefs::SetString(keys::kFlagAction, game::values::kFlagPoint);
  Prefs::SetString(keys::kUmpireActionLeft, game::values::kUmpireNod);
  h->Frames(1);
  EXPECT_EQ(AnimPar(Find(game::names::kUmpireRight)), 2);
  EXPECT_EQ(AnimPar(Find(game::names::kUmpireLeft)), 4);
  EXPECT_EQ(AnimPar(flag), 1);
  EXPECT_EQ(Prefs::GetString(keys::kFlagAction), "");
  // The next ball's resets: both umpires and the point flag stand, whatever the flags are doing.
  Prefs::SetString(keys::kResetUmpireLeft, game::flags::kYes);
  Prefs::SetString(keys::kResetUmpireRight, game::flags::kYes);
  h->Frames(1);
  EXPECT_EQ(AnimPar(Find(game::names::kUmpireRight)), 0);
  EXPECT_EQ(AnimPar(Find(game::names::kUmpireLeft)), 0);
  EXPECT_EQ(AnimPar(flag), 0);
  EXPECT_EQ(Prefs::GetString(keys::kResetUmpireRight), "NO");
}

TEST(CountyFlagWind, TheClothTakesTheWindInTenthsRoundedHalfToEven) {
  const struct {
    float wind, acceleration;
  } cases[] = {{0.125f, 2.4f}, {-0.35f, -7.0f}, {0.5f, 10.0f}, {0.0f, 0.0f}, {0.135f, 2.8f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(2.0f * game::script_flag::WindTenths(c.wind), c.acceleration) << c.wind;
}

TEST_F(ScoringSceneTest, TheCountyFlagFliesInTheWindInTheCountysColours) {
  Load("H", "main_game", "no");
  ft::GameObject* mast = Find(game::names::kCountyFlag);
  ASSERT_NE(mast, nullptr);
  auto* flag = mast->GetComponentInChildren<game::script_flag>();
  ASSERT_NE(flag, nullptr);
  ASSERT_EQ(flag->flagTextureArray.size(), 32u);
  EXPECT_EQ(flag->gameObject()->GetComponent<ft::MeshRenderer>()->material()->mainTexture,
            flag->flagTextureArray[0]);  // the player's county, index 0 by default
  Prefs::SetFloat(keys::kWindDirection, -0.35f);
  h->Frames(1);
  EXPECT_FLOAT_EQ(flag->gameObject()->GetComponent<ft::Cloth>()->externalAcceleration.x, -7.0f);
  // Switching the woodwork off leaves the net, its collider and the keeper's marker on.
  Find(game::names::kGoalPosts)->SetActive(false);
  for (std::string_view name :
       {game::names::kGoalNet, game::names::kClothCollider, game::names::kSliotarLocation})
    EXPECT_TRUE(Find(name)->activeInHierarchy()) << name;
}

}  // namespace
}  // namespace scoring_test
