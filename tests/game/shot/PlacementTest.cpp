// The shot-taker's placement, in a small scene of its own: a camera, the goal posts, a goalkeeper,
// a distance label, a net collider and templates for the ball and the bonus mark that only carry
// their tags, so that where and when balls appear can be checked without the ball's own behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/officials/script_hurley.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/shot/script_Player.h"

namespace {

using ft::Prefs;
using ft::Vector3;
using game::script_Player;

constexpr const char* kScene = "placement test scene";
const Vector3 kGoalPosts{-3.25f, 0.0f, 0.0f};
const Vector3 kKeeperStart{-3.25f, 0.0f, 1.5f};

struct Span {
  float lo, hi;
  bool Holds(float v) const { return v >= lo - 1e-4f && v <= hi + 1e-4f; }
};

// Band k of a sport, near edge -25 - k * depth; columns by name.
Span Band(int k, bool hurling) {
  const float b = hurling ? 85.0f / 6.0f : 7.5f;
  return {-25.0f - (k + 1) * b, -25.0f - k * b};
}
constexpr Span kLeft{-38.0f, -20.75f}, kCentre{-20.75f, 13.75f}, kRight{13.75f, 31.0f}, kFull{-38.0f, 31.0f};

void BuildPlacementScene(ft::Scene& scene) {
  ft::GameObject* camera = scene.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  scene.CreateObject("goal_posts")->transform().SetPosition(kGoalPosts);
  scene.CreateObject("goalkeeper")->transform().SetPosition(kKeeperStart);
  scene.CreateObject("cloth_collider")->transform().SetPosition({5.0f, 5.0f, 5.0f});
  ft::GameObject* dist = scene.CreateObject("TextDist");
  dist->AddComponent<ft::Text>();
  ft::GameObject* hurley = scene.CreateObject("hurley");

  ft::GameObject* player = scene.CreateObject("player");
  auto* p = player->AddComponent<script_Player>();
  p->generatedSliotar = [](ft::Scene& s) {
    ft::GameObject* ball = s.CreateObject("sliotar");
    ball->tag = "sliotar";
    return ball;
  };
  p->bonusMarkTemplate = [](ft::Scene& s) {
    ft::GameObject* mark = s.CreateObject("bonus_mark");
    mark->tag = "bonusTag";
    return mark;
  };
  p->generatedGoalPosts = scene.Find("goal_posts");
  p->goalkeeperObject = scene.Find("goalkeeper");
  p->objTextDist = dist;
  p->objHurley = hurley;
  p->ObjClothCollider = scene.Find("cloth_collider");
}

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ft::SceneManager::Register(kScene, BuildPlacementScene);
    game::GameManagerStatics::ResetStatics();
    script_Player::ResetStatics();
    ft::Debug::Clear();
    h = std::make_unique<ft::Harness>();
  }

  // Loads the scene with the given store values; the first frame runs the start hooks, which place
  // the first ball.
  void Start(std::string_view sport, std::string_view mode = "main_game", std::string_view longRange = "no",
             std::string_view bonus = "") {
    Prefs::SetString(game::keys::kHurlingOrFootball, sport);
    Prefs::SetString(game::keys::kSelectedGameMode, mode);
    Prefs::SetString(game::keys::kLongRangeMode, longRange);
    Prefs::SetString(game::keys::kBonusAchieved, bonus);
    ASSERT_TRUE(h->Load(kScene));
    h->Frames(1);
  }

  script_Player* Player() const { return h->scene().Find("player")->GetComponent<script_Player>(); }
  std::vector<ft::GameObject*> Balls() const { return h->scene().FindGameObjectsWithTag("sliotar"); }
  std::vector<ft::GameObject*> Marks() const { return h->scene().FindGameObjectsWithTag("bonusTag"); }

  // Finishes the current ball the way the planes do and asks for the next one; returns the new ball's
  // position (the placement's step runs at once).
  Vector3 NextBall() {
    for (ft::GameObject* b : Balls()) h->scene().Destroy(b);
    h->Frames(1);
    Prefs::SetString(game::keys::kSliotarIsInPlay, game::flags::kNo);
    script_Player* p = Player();
    p->StartCoroutine(p->ResetSliotar());
    return p->instantiatedTransform ? p->instantiatedTransform->transform().position() : Vector3(NAN);
  }

  std::unique_ptr<ft::Harness> h;
};

TEST_F(PlacementTest, ZoneFollowsTheShotNumberInBothSports) {
  struct Row {
    int n;
    int band;
    Span column;
  };
  const std::vector<Row> table = {
      {0, 0, kCentre}, {1, 0, kCentre},  {2, 0, kCentre}, {3, 1, kCentre}, {4, 1, kLeft},
      {5, 1, kRight},  {6, 0, kLeft},    {7, 0, kRight},  {8, 2, kCentre}, {9, 2, kLeft},
      {10, 2, kRight}, {11, 3, kCentre}, {12, 3, kLeft},  {13, 3, kRight}, {14, 4, kCentre},
      {15, 4, kLeft},  {16, 4, kRight},  {17, 5, kFull},  {18, 5, kFull},  {40, 5, kFull},
  };
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    const bool hurling = sport == "H";
    Start(sport);
    for (const Row& row : table) {
      SCOPED_TRACE("shot " + std::to_string(row.n));
      // Several balls per shot number: each lands inside the zone, wherever the draw puts it.
      for (int draw = 0; draw < 8; ++draw) {
        script_Player::setShotNumber(row.n);
        const Vector3 at = NextBall();
        EXPECT_EQ(script_Player::getShotNumber(), row.n + 1);
        EXPECT_TRUE(row.column.Holds(at.x)) << at.x;
        EXPECT_TRUE(Band(row.band, hurling).Holds(at.z)) << at.z;
        EXPECT_FLOAT_EQ(at.y, hurling ? 0.035f : 0.1f);
      }
    }
  }
}

TEST_F(PlacementTest, BallsSpreadOverTheWholeZone) {
  // The draw covers the zone from edge to edge: a zone taken from the wrong column or band, or a
  // spot drawn from one bound only, shows up as a spread far smaller than the zone.
  Start("H");
  float xMin = 1e9f, xMax = -1e9f, zMin = 1e9f, zMax = -1e9f;
  for (int i = 0; i < 300; ++i) {
    script_Player::setShotNumber(17);
    const Vector3 at = NextBall();
    xMin = std::min(xMin, at.x), xMax = std::max(xMax, at.x);
    zMin = std::min(zMin, at.z), zMax = std::max(zMax, at.z);
  }
  EXPECT_LT(xMin, -35.0f);
  EXPECT_GT(xMax, 28.0f);
  EXPECT_LT(zMin, -108.5f);
  EXPECT_GT(zMax, -97.5f);
}

TEST_F(PlacementTest, LongRangePlacesEveryBallInTheFurthestBand) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    Start(sport, "main_game", "yes");
    const bool hurling = sport == "H";
    std::vector<Vector3> spots = {Player()->instantiatedTransform->transform().position()};  // the first ball
    for (int i = 0; i < 10; ++i) spots.push_back(NextBall());
    for (const Vector3& at : spots) {
      EXPECT_TRUE(kFull.Holds(at.x)) << at.x;
      EXPECT_TRUE(Band(5, hurling).Holds(at.z)) << at.z;
    }
  }
}

TEST_F(PlacementTest, OnlyLowerCaseYesSelectsLongRange) {
  Start("H", "main_game", "YES");
  const Vector3 at = Player()->instantiatedTransform->transform().position();
  EXPECT_TRUE(Band(0, true).Holds(at.z)) << at.z;
  EXPECT_TRUE(kCentre.Holds(at.x)) << at.x;
}

TEST_F(PlacementTest, TrainingBallsLieOnTheTrainingSpotWithoutMarks) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    Start(sport, "training");
    const float y = sport == "H" ? 0.035f : 0.1f;
    std::vector<Vector3> spots = {Player()->instantiatedTransform->transform().position()};
    for (int i = 0; i < 20; ++i) spots.push_back(NextBall());  // past shot 17: the zone would be far
    for (const Vector3& at : spots) {
      EXPECT_FLOAT_EQ(at.x, -3.25f);
      EXPECT_FLOAT_EQ(at.y, y);
      EXPECT_FLOAT_EQ(at.z, -30.0f);
    }
    EXPECT_TRUE(Marks().empty());
  }
}

TEST_F(PlacementTest, PenaltyBallLiesOnThePenaltySpotAndRemovesTheMarks) {
  Start("F");
  ASSERT_EQ(Marks().size(), 1u);  // the first ball laid a mark
  const int shotBefore = script_Player::getShotNumber();
  Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusPenalty);
  const Vector3 at = NextBall();
  EXPECT_FLOAT_EQ(at.x, -3.25f);
  EXPECT_FLOAT_EQ(at.y, 0.1f);
  EXPECT_FLOAT_EQ(at.z, -13.12f);
  EXPECT_TRUE(Player()->boolPenaltyAwarded);
  EXPECT_EQ(script_Player::getShotNumber(), shotBefore + 1);
  h->Frames(1);  // destruction happens at the end of the frame
  EXPECT_TRUE(Marks().empty());
}

TEST_F(PlacementTest, TrainingWinsOverPenaltyForTheDepth) {
  Start("H", "training");
  Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusPenalty);
  const Vector3 at = NextBall();
  EXPECT_FLOAT_EQ(at.x, -3.25f);
  EXPECT_FLOAT_EQ(at.z, -30.0f);
}

TEST_F(PlacementTest, PenaltyLeftFromAnEarlierGameMakesTheFirstBallAPenalty) {
  // The first placement runs inside the start function, before it clears the bonus.
  Start("H", "main_game", "no", game::values::kBonusPenalty);
  const Vector3 at = Player()->instantiatedTransform->transform().position();
  EXPECT_FLOAT_EQ(at.z, -13.12f);
  EXPECT_EQ(Prefs::GetString(game::keys::kBonusAchieved), "");
}

TEST_F(PlacementTest, EachBallReplacesTheBonusMarkBesideTheGoal) {
  Start("H");
  for (int i = 0; i < 30; ++i) {
    NextBall();
    h->Frames(1);
    const auto marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    const Vector3 m = marks[0]->transform().position();
    EXPECT_TRUE((Span{12.0f, 14.2f}.Holds(m.x))) << m.x;
    EXPECT_TRUE((Span{4.6f, 18.6f}.Holds(m.y))) << m.y;
    EXPECT_FLOAT_EQ(m.z, 0.4f);
    EXPECT_EQ(marks[0], Player()->instantiatedObject.get());
  }
}

// The marks spread over their whole area, 12 to 14.2 across and 4.6 to 18.6 up: a bound drawn
// twice or a range cut short shows up as a spread far smaller than the area.
TEST_F(PlacementTest, BonusMarksSpreadOverTheirWholeArea) {
  Start("H");
  float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
  for (int i = 0; i < 300; ++i) {
    NextBall();
    const Vector3 m = Player()->instantiatedObject->transform().position();
    xMin = std::min(xMin, m.x), xMax = std::max(xMax, m.x);
    yMin = std::min(yMin, m.y), yMax = std::max(yMax, m.y);
  }
  EXPECT_LT(xMin, 12.1f);
  EXPECT_GT(xMax, 14.1f);
  EXPECT_LT(yMin, 5.0f);
  EXPECT_GT(yMax, 18.2f);
}

TEST_F(PlacementTest, NoSecondBallWhileOneIsInPlay) {
  Start("H");
  ASSERT_EQ(Balls().size(), 1u);
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsInPlay), "YES");
  EXPECT_TRUE(script_Player::getBoolSliotarAlreadyInPlay());
  const int placed = Prefs::GetInt(game::keys::kOrbeckBallsPlaced);
  script_Player* p = Player();
  for (int i = 0; i < 3; ++i) p->StartCoroutine(p->ResetSliotar());
  h->Frames(2);
  EXPECT_EQ(Balls().size(), 1u);
  EXPECT_EQ(script_Player::getShotNumber(), 1);
  EXPECT_EQ(Prefs::GetInt(game::keys::kOrbeckBallsPlaced), placed);
}

TEST_F(PlacementTest, EveryPlacedBallCountsInTheLifetimeTotal) {
  Prefs::SetInt(game::keys::kOrbeckBallsPlaced, 41);  // from earlier games
  Start("H");
  EXPECT_EQ(Prefs::GetInt(game::keys::kOrbeckBallsPlaced), 42);
  NextBall();
  NextBall();
  EXPECT_EQ(Prefs::GetInt(game::keys::kOrbeckBallsPlaced), 44);
}

TEST_F(PlacementTest, MissingTemplateStopsPlacementForGood) {
  Start("H");
  script_Player* p = Player();
  p->generatedSliotar = nullptr;
  ft::Debug::Clear();
  const int shot = script_Player::getShotNumber();
  NextBall();
  EXPECT_TRUE(Balls().empty());
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsInPlay), "YES");
  EXPECT_EQ(script_Player::getShotNumber(), shot);
  ASSERT_FALSE(ft::Debug::Lines().empty());
  EXPECT_NE(ft::Debug::Lines().back().find("ball template"), std::string::npos);
  // A later request is ignored: the key stays "YES".
  p->StartCoroutine(p->ResetSliotar());
  EXPECT_TRUE(Balls().empty());
}

TEST_F(PlacementTest, RestartPlacesANewFirstBallAtOnce) {
  Start("H");
  for (int i = 0; i < 5; ++i) NextBall();
  ASSERT_EQ(script_Player::getShotNumber(), 6);
  // The old ball is left to the restart flow; the new first ball comes in the frame of the signal.
  Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusDoublePoints);
  Prefs::SetString(game::keys::kRestartPlayer, game::flags::kYes);
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(game::keys::kRestartPlayer), "NO");
  EXPECT_EQ(script_Player::getShotNumber(), 1);
  EXPECT_EQ(Balls().size(), 2u);
  const Vector3 at = Player()->instantiatedTransform->transform().position();
  EXPECT_TRUE(Band(0, true).Holds(at.z)) << at.z;
  EXPECT_EQ(Prefs::GetString(game::keys::kBonusAchieved), "");
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsDead), "NO");
}

TEST_F(PlacementTest, PlacementAsksTheOfficialsBackAndPublishesTheSpot) {
  Start("H");
  for (auto key : {game::keys::kResetGoalkeeper, game::keys::kResetUmpireLeft, game::keys::kResetUmpireRight})
    Prefs::SetString(key, "NO");
  const Vector3 at = NextBall();
  for (auto key : {game::keys::kResetGoalkeeper, game::keys::kResetUmpireLeft, game::keys::kResetUmpireRight})
    EXPECT_EQ(Prefs::GetString(key), "YES") << key;
  EXPECT_FLOAT_EQ(Prefs::GetFloat(game::keys::kCurrentSliotarX), at.x);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(game::keys::kCurrentSliotarZ), at.z);
  EXPECT_FLOAT_EQ(script_Player::fltSliotarX, at.x);
  EXPECT_FLOAT_EQ(script_Player::fltSliotarZ, at.z);
}

TEST_F(PlacementTest, CameraStandsBehindTheBallLookingAtTheGoal) {
  struct Case {
    std::string_view sport;
    float up, back;
  };
  for (const Case& c : {Case{"H", 0.57f, 1.1f}, Case{"F", 0.9f, 1.75f}}) {
    SCOPED_TRACE(std::string(c.sport));
    Start(c.sport);
    script_Player::setShotNumber(17);  // a far, wide spot, so the goal is well off straight ahead
    const Vector3 ball = NextBall();
    const ft::Transform& cam = h->scene().FindWithTag("MainCamera")->transform();
    // Undo the move in the camera's own axes: it started on the ball.
    const Vector3 offset = cam.position() - ball;
    EXPECT_NEAR(glm::dot(offset, cam.up()), c.up, 1e-3f);
    EXPECT_NEAR(glm::dot(offset, cam.forward()), -c.back, 1e-3f);
    EXPECT_NEAR(glm::dot(offset, cam.right()), 0.0f, 1e-3f);
    // Before the move it looked at the goal posts: the camera's forward points from the ball to them.
    const Vector3 toGoal = glm::normalize(kGoalPosts - ball);
    EXPECT_GT(glm::dot(cam.forward(), toGoal), 0.9999f);
  }
}

TEST_F(PlacementTest, FollowUpShowsTheDistanceAndTurnsTheGoalkeeperOnce) {
  Start("H");
  Prefs::SetInt(game::keys::kDistance, 42);
  const Vector3 at = NextBall();
  EXPECT_EQ(Prefs::GetString(game::keys::kGoalkeeperHasBeenReset), "NO");
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(game::keys::kGoalkeeperHasBeenReset), "YES");
  EXPECT_EQ(h->LabelText("TextDist"), "DIST: 42m");
  const ft::Transform& keeper = h->scene().Find("goalkeeper")->transform();
  EXPECT_FLOAT_EQ(keeper.position().x, kKeeperStart.x);
  EXPECT_FLOAT_EQ(keeper.position().z, 0.54f);
  const Vector3 toBall = glm::normalize(Vector3(at.x, 1.7f, at.z) - keeper.position());
  EXPECT_GT(glm::dot(keeper.forward(), toBall), 0.9999f);
  EXPECT_EQ(h->scene().Find("cloth_collider")->transform().position(), Vector3(-2.639f, 1.16f, 0.96f));
  // Only once per ball: a later distance is not shown until the next placement.
  Prefs::SetInt(game::keys::kDistance, 7);
  h->Frames(3);
  EXPECT_EQ(h->LabelText("TextDist"), "DIST: 42m");
}

// For a penalty the placement puts the keeper where the rig placement then pins it, on its line in
// front of the net, so no frame shows it anywhere else.
TEST_F(PlacementTest, ForAPenaltyTheGoalkeeperStandsWhereTheRigPinsIt) {
  Start("H");
  Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusPenalty);
  NextBall();
  // The ball's own set-up clears the bonus before this frame's follow-up; the penalty still counts.
  Prefs::SetString(game::keys::kBonusAchieved, "");
  h->Frames(1);
  const ft::Transform& keeper = h->scene().Find("goalkeeper")->transform();
  EXPECT_FLOAT_EQ(keeper.position().z, game::script_hurley::kPenaltyKeeperSpot.z);
  EXPECT_LT(keeper.position().z, game::layout::kNetBackCentre.z - game::layout::kNetBackSize.z / 2.0f);
  NextBall();
  h->Frames(1);
  EXPECT_FLOAT_EQ(keeper.position().z, 0.54f);
}

TEST_F(PlacementTest, NoGoalkeeperBonusRemovesTheKeeperForOneBall) {
  struct Case {
    std::string_view mode;
    bool backForNextBall;
  };
  for (const Case& c : {Case{"main_game", true}, Case{"training", false}}) {
    SCOPED_TRACE(std::string(c.mode));
    Start("H", c.mode);
    ft::GameObject* keeper = h->scene().Find("goalkeeper", true);
    Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusNoGoalkeeper);
    NextBall();
    h->Frames(1);
    EXPECT_FALSE(keeper->activeSelf());
    EXPECT_EQ(Prefs::GetString(game::keys::kBonusAchieved), "");
    NextBall();
    h->Frames(1);
    EXPECT_EQ(keeper->activeSelf(), c.backForNextBall);
  }
}

TEST_F(PlacementTest, FootballHidesTheHurley) {
  Start("F");
  EXPECT_FALSE(h->scene().Find("hurley", true)->activeSelf());
  Start("H");
  EXPECT_TRUE(h->scene().Find("hurley", true)->activeSelf());
}

TEST_F(PlacementTest, StartOfAGameResetsTheBallKeys) {
  Prefs::SetString(game::keys::kSliotarIsDead, "YES");
  Prefs::SetString(game::keys::kSliotarIsInPlay, "NO");
  script_Player::setShotNumber(9);
  Start("H");
  EXPECT_EQ(script_Player::getShotNumber(), 1);
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsDead), "NO");
  EXPECT_EQ(Prefs::GetString(game::keys::kSliotarIsInPlay), "YES");
  EXPECT_EQ(Player()->strGameMode, "main_game");
}

}  // namespace
