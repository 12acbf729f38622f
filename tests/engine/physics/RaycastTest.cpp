// Raycasts: every collider along a segment, nearest first, triggers included on request, exact points and
// normals; and a ball's frame-to-frame ray finding a thin plane it crossed between steps.
#include <cmath>

#include "PhysicsTestSupport.h"

namespace ft::test {
namespace {

class Raycasts : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics::SetGravity({0, 0, 0});
    plane = Box("plane", {0, 0, 5}, {4, 4, 0.1f}, true);
    ball = Ball("ball", {0, 0, 8}, 0.5f);
    box = Box("box", {0, 0, 12}, {1, 1, 1});
    far = Box("far", {0, 0, 20}, {1, 1, 1});
    Step();
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name);
    return out;
  }
  BoxCollider *plane = nullptr, *box = nullptr, *far = nullptr;
  Rigidbody* ball = nullptr;
};

TEST_F(Raycasts, FindsEveryColliderAlongTheSegmentNearestFirst) {
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 15.0f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"plane", "ball", "box"}));
  EXPECT_NEAR(hits[0].distance, 4.95f, 1e-5f);
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-5f);
  EXPECT_NEAR(hits[2].distance, 11.5f, 1e-5f);
  for (auto& h : hits) {
    EXPECT_NEAR(h.point.z, h.distance, 1e-5f);
    EXPECT_NEAR(h.normal.z, -1.0f, 1e-5f);
  }
  EXPECT_EQ(hits[1].transform, &ball->transform());
  EXPECT_EQ(hits[2].transform, &box->transform());
  // Reversed and reaching far: the far box first, each collider once.
  hits = Physics::RaycastAll({0, 0, 30}, {0, 0, -2}, 100.0f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"far", "box", "ball", "plane"}));
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-5f) << "the direction is normalised";
}

TEST_F(Raycasts, TriggersAreLeftOutOnRequest) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 15.0f, false)),
            (std::vector<std::string>{"ball", "box"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 15.0f, false));
  EXPECT_EQ(hit.collider->gameObject()->name, "ball");
}

TEST_F(Raycasts, SegmentEndsAtMaxDistance) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7.49f)), std::vector<std::string>{"plane"});
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7.5f)),
            (std::vector<std::string>{"plane", "ball"}));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 0.0f).empty());
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}, 100.0f).empty()) << "no direction, no ray";
}

TEST_F(Raycasts, ColliderAroundTheOriginIsNotReported) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 8}, {0, 0, 1}, 15.0f)),
            (std::vector<std::string>{"box", "far"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 12.2f}, {0, 0, -1}, 15.0f)),
            (std::vector<std::string>{"ball", "plane"}));
}

TEST_F(Raycasts, InactiveAndDisabledCollidersAreNotHit) {
  ball->gameObject()->SetActive(false);
  box->enabled = false;
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30.0f)),
            (std::vector<std::string>{"plane", "far"}));
}

// A ray from or along a NaN, or a collider whose transform a script set to NaN, reports no hit (a
// sphere reported one at NaN distance, and NaN distances break the nearest-first order).
TEST_F(Raycasts, NonFiniteRaysAndCollidersReportNothing) {
  const float nan = std::nanf("");
  EXPECT_TRUE(Physics::RaycastAll({nan, 0, 0}, {0, 0, 1}, 100).empty());
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, nan, 1}, 100).empty());
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, INFINITY}, 100).empty());
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, nan).empty());
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, INFINITY).size(), 4u) << "an endless ray is fine";
  SphereCollider* lost = scene().CreateObject("lost")->AddComponent<SphereCollider>();
  lost->transform().SetLocalPosition({nan, 0, 0});
  for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100))
    EXPECT_NE(hit.collider, lost) << "at distance " << hit.distance;
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)),
            (std::vector<std::string>{"plane", "ball", "box", "far"}));
}

TEST_F(Raycasts, MissesReportNothing) {
  RaycastHit hit;
  hit.distance = -7.0f;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit, 100.0f));
  EXPECT_EQ(hit.distance, -7.0f) << "left untouched";
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}, 100.0f).empty()) << "everything lies behind";
}

struct SlantCase {
  Vector3 origin, direction;
  Vector3 expectedPoint, expectedNormal;
};
class RotatedBox : public PhysicsTest, public ::testing::WithParamInterface<SlantCase> {};

TEST_P(RotatedBox, HitsTheTurnedFaceWithItsNormal) {
  BoxCollider* b = Box("turned", {0, 0, 0}, {2, 2, 2});
  b->transform().SetEulerAngles({0, 45, 0});
  b->center = {0, 1, 0};  // in the box's own axes
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(GetParam().origin, GetParam().direction, hit, 100.0f));
  EXPECT_NEAR(glm::distance(hit.point, GetParam().expectedPoint), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, GetParam().expectedNormal), 0.0f, 1e-4f);
}

const float kDiag = std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(
    Faces, RotatedBox,
    ::testing::Values(
        SlantCase{{0.5f, 1, -10}, {0, 0, 1}, {0.5f, 1, 0.5f - kDiag}, {1 / kDiag, 0, -1 / kDiag}},
        SlantCase{{0, 10, 0}, {0, -1, 0}, {0, 2, 0}, {0, 1, 0}},
        SlantCase{{-10, 1, -10}, {1, 0, 1}, {-1 / kDiag, 1, -1 / kDiag}, {-1 / kDiag, 0, -1 / kDiag}}));

// Follows its object between frames and records where the path crossed an object named "plane".
struct PathRay : Component {
  Vector3 previous{0.0f};
  bool found = false;
  Vector3 crossing{0.0f};
  void Start() override { previous = transform().position(); }
  void Update() override {
    const Vector3 now = transform().position();
    const Vector3 step = now - previous;
    for (auto& hit : Physics::RaycastAll(previous, step, glm::length(step)))
      if (hit.collider->gameObject()->name == "plane") {
        found = true;
        crossing = hit.point;
      }
    previous = now;
  }
};

TEST_F(PhysicsTest, BallsPathRayFindsAThinPlaneCrossedBetweenSteps) {
  Box("plane", {0, 0, 10.33f}, {20, 20, 0.02f}, true);
  Rigidbody* ball = Ball("ball", {0.2f, 1.0f, 0}, 0.055f, 0.114f);
  ball->SetVelocity({1, 4, 35});
  auto* ray = ball->gameObject()->AddComponent<PathRay>();
  h.SetFrameRate(30);  // two steps a frame: the ball moves 1.4 m between frames
  h.Frames(20);
  ASSERT_TRUE(ray->found);
  EXPECT_NEAR(ray->crossing.z, 10.32f, 1e-4f);
  EXPECT_GT(ray->crossing.y, 1.0f);
}

}  // namespace
}  // namespace ft::test
