// The bonus mark in the game scene: its draw and material, what a ball through it wins, where each
// bonus shows (this ball or the next), and how a shot through it is settled.
#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/flow/scriptdisplayTimed.h"
#include "game/shot/PlacementZone.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_bonus.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {
namespace {

namespace names = game::names;
namespace values = game::values;
namespace keys = game::keys;
using ft::Prefs;

ft::GameObject* Mark(ft::Harness& h) {
  return h.scene().FindWithTag(names::tags::kBonusTag);
}

std::string FaceMaterial(ft::GameObject* mark) {
  auto* renderer = mark->GetComponentInChildren<ft::MeshRenderer>(true);
  return renderer && renderer->material() ? renderer->material()->name : "";
}

// The ball in play flies through the mark.
void HitMark(ft::Harness& h, ft::GameObject* ball) {
  Mark(h)->GetComponent<game::script_bonus>()->OnTriggerEnter(ball->GetComponent<ft::SphereCollider>());
}

TEST_F(GameSceneTest, MarkWearsTheMaterialOfTheBonusItOffers) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    Load(sport);
    ft::GameObject* mark = Mark(*h);
    ASSERT_NE(mark, nullptr);
    const int lifeMaterial = sport == "H" ? 3 : 5;
    const std::pair<std::string_view, int> expected[] = {{values::kBonusNoWind, 0},
                                                         {values::kBonusPenalty, 1},
                                                         {values::kBonusDoublePoints, 2},
                                                         {values::kBonusExtraLife, lifeMaterial},
                                                         {values::kBonusNoGoalkeeper, 6}};
    std::set<std::string> seen;
    for (int draw = 0; draw < 80; ++draw) {
      const int lives = draw % 2 ? 3 : 2;
      Prefs::SetInt(keys::kLivesRemaining, lives);
      mark->GetComponent<game::script_bonus>()->StartFunction();
      const std::string bonus = Prefs::GetString(keys::kPotentialBonus);
      seen.insert(bonus);
      if (lives == 3) {
        EXPECT_NE(bonus, values::kBonusExtraLife) << "three lives";
      }
      int material = -1;
      for (const auto& [text, index] : expected) {
        if (bonus == text) material = index;
      }
      ASSERT_NE(material, -1) << bonus;
      EXPECT_EQ(FaceMaterial(mark), "bonus_" + std::to_string(material)) << bonus;
    }
    EXPECT_EQ(seen.size(), 5u);
  }
}

TEST_F(GameSceneTest, MarkPaysOnceAndItsBonusShowsAsText) {
  Load("H");
  game::GameManagerStatics::lives = 2;
  Prefs::SetInt(keys::kLivesRemaining, 2);
  Prefs::SetString(keys::kPotentialBonus, values::kBonusExtraLife);
  ft::GameObject* ball = Ball();
  ASSERT_NE(ball, nullptr);
  HitMark(*h, ball);
  EXPECT_EQ(Prefs::GetString(keys::kBonusAchieved), values::kBonusExtraLife);
  EXPECT_EQ(Prefs::GetString(keys::kSliotarIsDead), "YES");
  h->Frames(2);
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  EXPECT_EQ(Find(names::kTextBonus)->GetComponent<ft::Text>()->text, values::kBonusExtraLife);
  // The same ball entering again wins nothing more.
  Prefs::SetString(keys::kBonusAchieved, "");
  HitMark(*h, ball);
  h->Frames(2);
  EXPECT_EQ(Prefs::GetString(keys::kBonusAchieved), "");
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  EXPECT_EQ(Find(names::kTextBonus)->GetComponent<ft::Text>()->text, "");
}

// What each bonus won by the ball in play shows, on that ball or on the next.
TEST_F(GameSceneTest, EachBonusReachesItsEffect) {
  struct Case {
    std::string_view bonus;
    std::string_view mode;
  };
  const Case cases[] = {{values::kBonusNoWind, "main_game"},       {values::kBonusPenalty, "main_game"},
                        {values::kBonusDoublePoints, "main_game"}, {values::kBonusExtraLife, "main_game"},
                        {values::kBonusExtraTime, "timed_game"},   {values::kBonusNoGoalkeeper, "main_game"}};
  const ft::Vector3 spot{game::PlacementZone::kFixedSpotX, game::PlacementZone::BallHeight(true), -30.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bonus));
    Load("H", c.mode);
    game::GameManagerStatics::lives = 2;
    Prefs::SetInt(keys::kLivesRemaining, 2);
    auto* clock = h->scene().FindObjectOfType<game::scriptdisplayTimed>();
    const int clockBefore = clock ? clock->i : 0;
    Prefs::SetString(keys::kPotentialBonus, c.bonus);
    HitMark(*h, Ball());
    h->Frames(2);
    // This ball: the life and the seconds come at once.
    EXPECT_EQ(game::GameManagerStatics::lives, c.bonus == values::kBonusExtraLife ? 3 : 2);
    if (c.bonus == values::kBonusExtraTime) {
      ASSERT_NE(clock, nullptr);
      h->Seconds(1.1);  // the clock adds the seconds at its next tick
      EXPECT_GE(clock->i, clockBefore + 8);
    }
    // The next ball.
    ft::GameObject* next = PlaceAt(spot, false);
    ASSERT_NE(next, nullptr);
    h->Frames(2);
    auto* s = next->GetComponent<game::script_sliotar>();
    const bool penalty = c.bonus == values::kBonusPenalty;
    EXPECT_EQ(s->randomWind.x == 0.0f, c.bonus == values::kBonusNoWind);
    EXPECT_EQ(s->doublePoints, c.bonus == values::kBonusDoublePoints);
    EXPECT_EQ(Prefs::GetString(keys::kPenaltyInProgress), penalty ? "YES" : "NO");
    EXPECT_EQ(Mark(*h) == nullptr, penalty);  // a penalty comes without a new mark
    if (!penalty) {
      ft::GameObject* keeper = Find(names::kGoalkeeper);
      EXPECT_EQ(keeper->activeSelf(), c.bonus != values::kBonusNoGoalkeeper);
    }
    EXPECT_EQ(Prefs::GetString(keys::kBonusAchieved), "");
  }
}

// The mark hangs past the goal line, so the shot through it is judged before it wins: double
// points pay on the next ball's point, and once.
TEST_F(GameSceneTest, DoublePointsPayOnTheNextBallsPoint) {
  Load("H");
  Prefs::SetString(keys::kPotentialBonus, values::kBonusDoublePoints);
  HitMark(*h, Ball());
  const ft::Vector3 spot{game::PlacementZone::kFixedSpotX, game::PlacementZone::BallHeight(true), -30.0f};
  for (int expected : {2, 1}) {
    SCOPED_TRACE(expected == 2 ? "the next ball" : "the ball after");
    ft::Ref<ft::GameObject> ball = PlaceAt(spot, false);
    ASSERT_TRUE(ball);
    h->Frames(1);
    ball->GetComponent<game::script_sliotar>()->randomWind = ft::Vector3(0.0f);
    const int before = game::GameManagerStatics::score;
    ASSERT_TRUE(RaiseAtMeter(0.0f));
    ASSERT_TRUE(RunUntilWindowOpen());
    SwipeAt(0.0f);
    const auto crossing = FollowToGoalLine();
    ASSERT_TRUE(crossing.has_value());
    ASSERT_GT(crossing->y, 2.4f) << "over the bar";
    h->Seconds(2.0);
    EXPECT_EQ(game::GameManagerStatics::score - before, expected);
  }
}

// What the shots so far have left: lives, score, wides and placed balls.
struct Tally {
  int lives, score, wides, shots;
  bool operator==(const Tally&) const = default;
};

Tally Count() {
  return {game::GameManagerStatics::lives, game::GameManagerStatics::score,
          Prefs::GetInt(game::RecordKey(game::RecordFamily::WidesTotal, game::RecordMode::MainGame, true)),
          game::script_Player::getShotNumber()};
}

std::ostream& operator<<(std::ostream& os, const Tally& t) {
  return os << "lives " << t.lives << " score " << t.score << " wides " << t.wides << " shots " << t.shots;
}

// With two lives and an "EXTRA LIFE!" mark: a ball struck straight at the goal from the training
// spot with no wind wins the mark, either on its way to the line or (the mark hanging behind the
// line) after it was judged, or it is made dead by the mark and turned aside, left lying on the pitch
// so that it never reaches the line. Every such shot is settled once and the next ball follows: a
// point, or a miss when its life runs out; the mark's extra life stands either way.
TEST_F(GameSceneTest, BallTheMarkKilledIsSettledOnceWhetherOrNotItReachesTheLine) {
  enum class Path { MarkThenLine, MarkThenLateLine, LineThenMark, MarkThenAside };
  struct Case {
    const char* name;
    Path path;
    Tally change;  // lives, score, wides, shots
  };
  const Case cases[] = {
      {"mark, then over the bar", Path::MarkThenLine, {1, 1, 0, 1}},
      {"mark, then over the bar just before its life ends", Path::MarkThenLateLine, {1, 1, 0, 1}},
      {"over the bar, then the mark", Path::LineThenMark, {1, 1, 0, 1}},
      {"mark, then turned aside", Path::MarkThenAside, {0, 0, 1, 1}}};
  const ft::Vector3 spot{game::PlacementZone::kFixedSpotX, game::PlacementZone::BallHeight(true), -30.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("H");
    game::GameManagerStatics::lives = 2;
    Prefs::SetInt(keys::kLivesRemaining, 2);
    ft::Ref<ft::GameObject> ball = PlaceAt(spot, true);
    ASSERT_TRUE(ball);
    h->Frames(1);
    const Tally before = Count();
    ASSERT_TRUE(RaiseAtMeter(0.0f));
    ASSERT_TRUE(RunUntilWindowOpen());
    SwipeAt(0.0f);
    h->Frames(3);
    Prefs::SetString(keys::kPotentialBonus, values::kBonusExtraLife);
    if (c.path == Path::LineThenMark) {
      ASSERT_TRUE(FollowToGoalLine().has_value());
    }
    HitMark(*h, ball.get());
    if (c.path == Path::MarkThenAside) {
      ball->transform().SetPosition({15.0f, 0.035f, -25.0f});
      ball->GetComponent<ft::Rigidbody>()->SetVelocity(ft::Vector3(0.0f));
    }
    if (c.path == Path::MarkThenLateLine) {
      // Held in the air in front of the goal, then sent over the bar to reach the line about 4.4 s
      // after its window opened: it is still being judged when its life would have run out.
      auto* body = ball->GetComponent<ft::Rigidbody>();
      const double until = Now() + 3.7;
      h->RunUntil(
          [&] {
            ball->transform().SetPosition({-3.25f, 6.0f, -10.0f});
            body->SetVelocity(ft::Vector3(0.0f));
            return Now() >= until;
          },
          5.0);
      body->SetVelocity({0.0f, 3.0f, 15.0f});
    }
    if (c.path == Path::MarkThenLine || c.path == Path::MarkThenLateLine) {
      const auto crossing = FollowToGoalLine();
      ASSERT_TRUE(crossing.has_value());
      ASSERT_GT(crossing->y, 2.4f) << "over the bar";
    }
    // Every verdict shown until the next ball is placed.
    const auto* label = Find(names::kTextInfo)->GetComponent<ft::Text>();
    std::set<std::string> shown;
    auto watch = [&](auto done) {
      return [&, done] {
        if (!label->text.empty()) shown.insert(label->text);
        return done();
      };
    };
    ASSERT_TRUE(h->RunUntil(watch([&] { return !ball; }), 6.0)) << "the ball was never ended";
    ASSERT_TRUE(h->RunUntil(watch([&] { return Ball() != nullptr; }), 2.0)) << "no next ball";
    EXPECT_EQ(shown, std::set<std::string>{c.path == Path::MarkThenAside ? "MISS!" : "POINT!"});
    const Tally expected{before.lives + c.change.lives, before.score + c.change.score,
                         before.wides + c.change.wides, before.shots + c.change.shots};
    EXPECT_EQ(Count(), expected);
    // Long after, when every timer of the first ball would have run out, nothing more was settled.
    h->Seconds(6.0);
    EXPECT_EQ(Count(), expected);
  }
}

}  // namespace
}  // namespace scene_test
