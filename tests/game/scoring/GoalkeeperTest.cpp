// The goalkeeper: the save bands, their place on the goal mouth, and saves that are physical: a ball
// sent into each zone is chosen for that zone and bounces off the diving keeper, a ball just past
// the keeper's furthest reach scores.
#include <string>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>
#include "ScoringSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/officials/scriptGoalkeeper.h"
#include "game/scenes/KeeperClips.h"

namespace scoring_test {
namespace {

using Keeper = game::scriptGoalkeeper;
using Column = Keeper::Column;
using Row = Keeper::Row;

TEST(GoalkeeperBands, EachBandStartsAtItsEdge) {
  const struct {
    double x;
    Column column;
  } columns[] = {{-30.001, Column::LeftFar},  {-30.0, Column::LeftNear}, {-11.001, Column::LeftNear},
                 {-11.0, Column::Centre},     {16.999, Column::Centre},  {17.0, Column::RightNear},
                 {29.999, Column::RightNear}, {30.0, Column::RightFar}};
  for (const auto& c : columns) EXPECT_EQ(Keeper::ColumnOf(c.x), c.column) << c.x;
  const struct {
    double y;
    Row row;
  } rows[] = {{-60.001, Row::Low}, {-60.0, Row::Middle}, {-0.001, Row::Middle}, {0.0, Row::High}};
  for (const auto& r : rows) EXPECT_EQ(Keeper::RowOf(r.y), r.row) << r.y;
  EXPECT_EQ(Keeper::ZoneParameter(Column::RightNear, Row::Middle), "MiddleRightNearParam");
  EXPECT_EQ(Keeper::ZoneParameter(Column::LeftFar, Row::Low), "LowLeftFarParam");
  EXPECT_EQ(Keeper::ZoneParameter(Column::Centre, Row::High), "HighCenterParam");
}

// The marker's frame in the scene puts the bands on the goal mouth, in metres from the goal's centre
// (to the right) and up: a centimetre either side of each edge falls in the zone on that side.
TEST_F(ScoringSceneTest, TheMarkerFrameDrawsTheBandsOnTheGoalMouth) {
  Load("H");
  ft::GameObject* marker = Find(game::names::kSliotarLocation);
  ASSERT_NE(marker, nullptr);
  auto zoneAt = [&](float across, float up) {
    marker->transform().SetPosition({-3.25f + across, up, 0.0f});
    const ft::Vector3 local = marker->transform().localPosition();
    return std::pair{Keeper::ColumnOf(local.x * 200.0), Keeper::RowOf(local.y * 200.0)};
  };
  const struct {
    float edge;
    Column before, after;
  } columns[] = {{-2.0f, Column::LeftFar, Column::LeftNear},
                 {-0.7333f, Column::LeftNear, Column::Centre},
                 {1.1333f, Column::Centre, Column::RightNear},
                 {2.0f, Column::RightNear, Column::RightFar}};
  for (const auto& c : columns) {
    EXPECT_EQ(zoneAt(c.edge - 0.01f, 1.0f).first, c.before) << c.edge;
    EXPECT_EQ(zoneAt(c.edge + 0.01f, 1.0f).first, c.after) << c.edge;
  }
  const struct {
    float edge;
    Row below, above;
  } rows[] = {{0.6f, Row::Low, Row::Middle}, {1.5f, Row::Middle, Row::High}};
  for (const auto& r : rows) {
    EXPECT_EQ(zoneAt(0.0f, r.edge - 0.01f).second, r.below) << r.edge;
    EXPECT_EQ(zoneAt(0.0f, r.edge + 0.01f).second, r.above) << r.edge;
  }
}

class GoalkeeperTest : public ScoringSceneTest {
 protected:
  // Sends the ball at `speed` m/s straight along +z from 12 m out, without gravity, to cross at (across,
  // up) metres from the goal's centre.
  ft::GameObject* Shoot(float across, float up, float speed = 20.0f) {
    ft::GameObject* ball = Ball();
    if (!ball) return nullptr;
    Hold(ball, {-3.25f + across, up, -12.0f});
    h->Frames(1);
    ball->GetComponent<ft::Rigidbody>()->SetVelocity({0.0f, 0.0f, speed});
    game::PlanePitchStatics::hasBeenRisen = true;
    return ball;
  }
};

int ZonesSet(const ft::Animator& anim) {
  int set = 0;
  for (int c = 0; c < Keeper::kColumns; ++c)
    for (int r = 0; r < Keeper::kRows; ++r)
      set += anim.GetBool(std::string(Keeper::ZoneParameter(static_cast<Column>(c), static_cast<Row>(r))));
  return set;
}

TEST_F(GoalkeeperTest, AShotIntoEachZoneIsChosenForItAndSaved) {
  // The middle of each zone, in metres from the goal's centre and up.
  const float across[Keeper::kColumns] = {-2.6f, -1.37f, 0.2f, 1.57f, 2.6f};
  const float up[Keeper::kRows] = {0.35f, 1.05f, 1.95f};
  for (std::string_view sport : {"H", "F"}) {
    const std::string_view keeperName =
        sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball;
    for (int c = 0; c < Keeper::kColumns; ++c) {
      for (int r = 0; r < Keeper::kRows; ++r) {
        const auto column = static_cast<Column>(c);
        const auto row = static_cast<Row>(r);
        const std::string zone(Keeper::ZoneParameter(column, row));
        SCOPED_TRACE(std::string(sport) + " " + zone);
        Load(sport);
        ft::GameObject* ball = Shoot(across[c], up[r]);
        ASSERT_NE(ball, nullptr);
        const Flight run = Follow(ball);
        auto* anim = Find(keeperName)->GetComponent<ft::Animator>();
        EXPECT_TRUE(anim->GetBool(zone));
        EXPECT_EQ(ZonesSet(*anim), 1);
        EXPECT_EQ(anim->GetInteger("AnimParam2"), 1);
        EXPECT_EQ(ft::Prefs::GetString(game::keys::kKillWind), "YES");
        // Saved: back off the keeper's body, never over the line.
        EXPECT_LT(run.deepestZ, 0.0f);
        EXPECT_EQ(run.verdict, "");
      }
    }
  }
}

// A ball along the grass into a low column is saved by the dive into that column wherever it crosses
// it, for both keepers: the diving figure lies along the grass, and its arms, legs and body carry
// boxes. A ball just past the far dive's fingertips, inside the post, still scores.
TEST_F(GoalkeeperTest, GrassBallsIntoEachLowColumnAreSavedByItsDive) {
  const struct {
    Column column;
    float across[3];
  } columns[] = {{Column::LeftFar, {-2.9f, -2.5f, -2.05f}},
                 {Column::LeftNear, {-1.95f, -1.35f, -0.8f}},
                 {Column::RightNear, {1.2f, 1.6f, 1.95f}},
                 {Column::RightFar, {2.05f, 2.5f, 2.9f}}};
  for (std::string_view sport : {"H", "F"}) {
    const std::string_view keeperName =
        sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball;
    for (const auto& c : columns) {
      const std::string zone(Keeper::ZoneParameter(c.column, Row::Low));
      for (float across : c.across) {
        for (float up : {0.10f, 0.15f}) {
          SCOPED_TRACE(std::string(sport) + " " + zone + " across " + std::to_string(across) + " up " +
                       std::to_string(up));
          Load(sport);
          ft::GameObject* ball = Shoot(across, up);
          ASSERT_NE(ball, nullptr);
          const Flight run = Follow(ball);
          EXPECT_TRUE(Find(keeperName)->GetComponent<ft::Animator>()->GetBool(zone));
          EXPECT_LT(run.deepestZ, 0.0f);
          EXPECT_EQ(run.verdict, "");
        }
      }
    }
    for (float across : {-3.1f, 3.1f}) {
      SCOPED_TRACE(std::string(sport) + " past the fingertips at " + std::to_string(across));
      Load(sport);
      ft::GameObject* ball = Shoot(across, 0.12f);
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(Follow(ball).verdict, "GOAL!");
      EXPECT_TRUE(Find(keeperName)
                      ->GetComponent<ft::Animator>()
                      ->GetBool(std::string(
                          Keeper::ZoneParameter(across < 0 ? Column::LeftFar : Column::RightFar, Row::Low))));
    }
  }
}

// A ball along the grass into the centre column, beside the keeper's feet as well as at them, is
// saved by the low centre save (the splits, legs along the grass to either side): standing with its
// legs together the keeper let every grass ball more than 0.2 m from its boots through.
TEST_F(GoalkeeperTest, GrassBallsIntoTheCentreColumnAreSavedAcrossItsWidth) {
  const struct {
    std::string_view sport;
    float up[2];  // a grass ball's height: the football is the larger ball
  } sports[] = {{"H", {0.06f, 0.12f}}, {"F", {0.12f, 0.15f}}};
  for (const auto& s : sports) {
    for (float across : {-0.6f, -0.3f, 0.2f, 0.6f, 0.9f}) {
      for (float up : s.up) {
        SCOPED_TRACE(std::string(s.sport) + " across " + std::to_string(across) + " up " +
                     std::to_string(up));
        Load(s.sport);
        ft::GameObject* ball = Shoot(across, up);
        ASSERT_NE(ball, nullptr);
        const Flight run = Follow(ball);
        const std::string_view keeper =
            s.sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball;
        EXPECT_TRUE(Find(keeper)->GetComponent<ft::Animator>()->GetBool("LowCenterParam"));
        EXPECT_LT(run.deepestZ, 0.0f);
        EXPECT_EQ(run.verdict, "");
      }
    }
  }
}

// The lowest point of everything that dives with the keeper: the corners of its solid boxes and the
// vertices of its figure (and hurley), in world height.
float LowestPointUnder(const ft::Transform& pivot) {
  float lowest = std::numeric_limits<float>::max();
  for (const ft::BoxCollider* box : pivot.gameObject()->GetComponentsInChildren<ft::BoxCollider>()) {
    if (box->isTrigger) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const ft::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
      lowest = std::min(lowest, box->transform().TransformPoint(box->center + 0.5f * sign * box->size).y);
    }
  }
  for (const ft::MeshRenderer* r : pivot.gameObject()->GetComponentsInChildren<ft::MeshRenderer>()) {
    const glm::mat4& world = r->transform().localToWorldMatrix();
    for (const glm::vec3& v : r->mesh->positions) lowest = std::min(lowest, (world * glm::vec4(v, 1.0f)).y);
  }
  return lowest;
}

// How far the boots may sink into the grass standing, as their mesh rests on it.
constexpr float kOnTheGrass = 0.005f;

// A dive lands the keeper on the grass, never in it: a ball lying on the ground is struck by the
// keeper's boxes, not pinned beneath them. Standing, the boots rest on the grass.
TEST_F(GoalkeeperTest, NoSavePoseReachesBelowTheGrass) {
  for (std::string_view sport : {"H", "F"}) {
    Load(sport);
    const std::string_view keeperName =
        sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball;
    ft::GameObject* keeper = Find(keeperName);
    ASSERT_NE(keeper, nullptr);
    const ft::Transform* pivot = keeper->transform().Find(game::kKeeperDivePivot);
    ASSERT_NE(pivot, nullptr);
    auto* anim = keeper->GetComponent<ft::Animator>();
    EXPECT_NEAR(LowestPointUnder(*pivot), 0.0f, kOnTheGrass) << sport << " standing";
    for (int c = 0; c < Keeper::kColumns; ++c) {
      for (int r = 0; r < Keeper::kRows; ++r) {
        const std::string zone(Keeper::ZoneParameter(static_cast<Column>(c), static_cast<Row>(r)));
        anim->SetBool(zone, true);
        anim->SetInteger("AnimParam2", 1);
        h->Seconds(0.3);
        const float lowest = LowestPointUnder(*pivot);
        EXPECT_GE(lowest, -kOnTheGrass) << sport << " " << zone;
        // Low dives lie on the grass (the football keeper's left dives lie a hurley's width higher),
        // not above a low ball.
        if (r == static_cast<int>(Row::Low)) {
          EXPECT_LT(lowest, 0.12f) << sport << " " << zone;
        }
        anim->SetBool(zone, false);
        anim->SetInteger("AnimParam2", 0);
        h->Seconds(0.1);
      }
    }
  }
}

TEST_F(GoalkeeperTest, AShotJustPastTheKeepersReachScoresAndANewBallStandsTheKeeperUp) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(sport);
    Load(sport);
    const ft::Ref<ft::GameObject> ball = Shoot(3.05f, 1.05f);
    ASSERT_NE(ball.get(), nullptr);
    EXPECT_EQ(Follow(ball.get()).verdict, "GOAL!");
    auto* anim = Find(sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball)
                     ->GetComponent<ft::Animator>();
    EXPECT_TRUE(anim->GetBool("MiddleRightFarParam"));  // it dived, and did not reach
    ASSERT_NE(WaitForNewBall(ball), nullptr);
    h->Frames(2);
    EXPECT_EQ(ZonesSet(*anim), 0);
    EXPECT_EQ(anim->GetInteger("AnimParam2"), 0);
    EXPECT_EQ(ft::Prefs::GetString(game::keys::kResetGoalkeeper), "NO");
  }
}

// Counts the steps in which the ball's centre went through one of the keeper's solid boxes, judged on
// its motion relative to the box from the box's pose at one step to its pose at the next (a ball that
// meets a box stays a radius off it, so a centre within a centimetre of the faces went through).
class ThroughWatch : public ft::Component {
 public:
  ft::Ref<ft::GameObject> ball;
  std::vector<const ft::BoxCollider*> boxes;
  int passes = 0;

  void FixedUpdate() override {
    std::vector<glm::vec3> now;
    if (ball && !poses_.empty()) {
      for (size_t i = 0; i < boxes.size(); ++i)
        now.push_back(glm::vec3(poses_[i] * glm::vec4(ball->transform().position(), 1.0f)) -
                      boxes[i]->center);
      for (size_t i = 0; i < boxes.size() && last_.size() == boxes.size(); ++i)
        if (boxes[i]->gameObject()->activeInHierarchy() &&
            SegmentMeetsBox(last_[i], now[i], 0.5f * boxes[i]->size - glm::vec3(0.01f)))
          ++passes;
    }
    last_ = std::move(now);
    poses_.clear();
    for (const ft::BoxCollider* box : boxes) poses_.push_back(box->transform().worldToLocalMatrix());
  }

 private:
  // Does the segment a-b meet the box of half extents h about the origin? Slab test.
  static bool SegmentMeetsBox(glm::vec3 a, glm::vec3 b, glm::vec3 h) {
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float d = b[i] - a[i];
      if (std::abs(d) < 1e-9f) {
        if (a[i] < -h[i] || a[i] > h[i]) return false;
        continue;
      }
      const float lo = (-h[i] - a[i]) / d, hi = (h[i] - a[i]) / d;
      t0 = std::max(t0, std::min(lo, hi));
      t1 = std::min(t1, std::max(lo, hi));
      if (t0 > t1) return false;
    }
    return true;
  }
  std::vector<glm::vec3> last_;   // the ball in each box's frame, as the last step left it
  std::vector<glm::mat4> poses_;  // world to each box, as posed for the coming step
};

// A second zone set while the keeper saves (the ball came back into its reach volume) leaves the
// dive under way: the keeper holds the first save to its full stretch until the next reset, rather
// than starting dives by turns, each from the ready stance.
TEST_F(GoalkeeperTest, ASecondZoneDuringASaveLeavesTheDiveAsItIs) {
  const std::pair<std::string_view, std::string_view> zones[] = {
      {"MiddleLeftFarParam", "LowRightFarParam"},
      {"HighCenterParam", "MiddleRightNearParam"},
      {"LowLeftNearParam", "LowLeftFarParam"},
  };
  Load("H");
  auto* anim = Find(game::names::kGoalkeeperHurling)->GetComponent<ft::Animator>();
  for (const auto& [first, second] : zones) {
    SCOPED_TRACE(std::string(first) + " then " + std::string(second));
    anim->SetBool(std::string(first), true);
    anim->SetInteger("AnimParam2", 1);
    h->Seconds(0.05);
    anim->SetBool(std::string(second), true);
    for (int frame = 0; frame < 20; ++frame) {
      h->Frames(1);
      ASSERT_EQ(anim->currentState(), "save_" + std::string(first)) << "frame " << frame;
    }
    EXPECT_GE(anim->normalizedTime(), 1.0f);
    anim->SetBool(std::string(first), false);
    anim->SetBool(std::string(second), false);
    anim->SetInteger("AnimParam2", 0);
    h->Frames(2);
    EXPECT_EQ(anim->currentState(), "standing");
  }
}

// Shots met by the keeper's limbs and hurley while they swing (they turn within the dive at up to
// 26 m/s, the far end of a limb a box's thickness or more in one step) never pass through a box
// between two steps: the ball meets the box it crosses. Some of them it turns aside, some glance in.
TEST_F(GoalkeeperTest, ShotsCrossingTheSwingingLimbsNeverPassThroughThem) {
  const struct {
    std::string_view sport;
    float across, up, speed;
    bool saved;
  } shots[] = {
      {"H", -2.8f, 0.5f, 20.0f, true},  {"H", -2.8f, 1.3f, 20.0f, true},  {"H", -2.4f, 0.5f, 30.0f, true},
      {"H", -0.8f, 0.6f, 20.0f, false}, {"H", -2.5f, 0.6f, 30.0f, false}, {"H", 0.6f, 1.6f, 30.0f, false},
      {"F", -0.8f, 0.6f, 20.0f, false}, {"F", -0.8f, 0.6f, 30.0f, false}, {"F", -2.4f, 0.9f, 30.0f, false},
  };
  for (const auto& shot : shots) {
    SCOPED_TRACE(std::string(shot.sport) + " across " + std::to_string(shot.across) + " up " +
                 std::to_string(shot.up) + " at " + std::to_string(shot.speed));
    Load(shot.sport);
    ft::GameObject* ball = Shoot(shot.across, shot.up, shot.speed);
    ASSERT_NE(ball, nullptr);
    auto* watch = h->scene().CreateObject("through_watch")->AddComponent<ThroughWatch>();
    watch->ball = ball;
    const std::string_view keeper =
        shot.sport == "H" ? game::names::kGoalkeeperHurling : game::names::kGoalkeeperFootball;
    for (const ft::BoxCollider* box : Find(keeper)->GetComponentsInChildren<ft::BoxCollider>())
      if (!box->isTrigger) watch->boxes.push_back(box);
    const Flight run = Follow(ball);
    EXPECT_EQ(watch->passes, 0);
    if (shot.saved) {
      EXPECT_EQ(run.verdict, "");
    }
  }
}

}  // namespace
}  // namespace scoring_test
