// Raycasts: every collider along a segment, nearest first, triggers included on request, exact points and
// normals; and a ball's frame-to-frame ray finding a thin plane it crossed between steps.
#include <cmath>
#include <functional>
#include <ostream>
#include <random>

#include "engine/physics/RayTest.h"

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

// A ray for the colliders of objects of one name reports exactly RaycastAll's hits on them, in the same
// order: names shared by several objects (a trigger among them, one at the same distance), disabled and
// inactive ones, a name that is another's prefix, triggers left out or not.
TEST_F(Raycasts, NamedRaysReportRaycastAllsHitsOnObjectsOfThatName) {
  Box("plane", {0, 0, 12}, {4, 4, 0.1f});        // a second plane, solid, at the box's distance
  Box("plane", {0, 0, 12}, {3, 3, 0.1f}, true);  // and a trigger beside it
  Box("plane", {0, 0, 15}, {4, 4, 0.1f})->enabled = false;
  Box("plane", {0, 0, 16}, {4, 4, 0.1f})->gameObject()->SetActive(false);
  Box("planes", {0, 0, 17}, {4, 4, 0.1f});
  Step();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int found = 0;
  for (int i = 0; i < 300; ++i) {
    // Mostly along z, from either side of the row of objects.
    const Vector3 origin(3.0f * unit(rng), 3.0f * unit(rng), i % 2 ? -5.0f + 5.0f * unit(rng) : 30.0f);
    const Vector3 direction(0.1f * unit(rng), 0.1f * unit(rng), i % 2 ? 1.0f : -1.0f);
    const float length = 40.0f * std::abs(unit(rng));
    for (const char* name : {"plane", "ball", "box", "planes", "plan", "nothing", ""})
      for (const bool triggers : {true, false}) {
        std::vector<RaycastHit> expected;
        for (const RaycastHit& h : Physics::RaycastAll(origin, direction, length, triggers))
          if (h.collider->gameObject()->name == name) expected.push_back(h);
        const std::vector<RaycastHit> named =
            Physics::RaycastAllNamed(origin, direction, length, name, triggers);
        ASSERT_EQ(named.size(), expected.size()) << i << " " << name;
        for (size_t k = 0; k < named.size(); ++k) {
          EXPECT_EQ(named[k].collider, expected[k].collider) << i << " " << name << " " << k;
          EXPECT_EQ(named[k].distance, expected[k].distance);
          EXPECT_EQ(named[k].point, expected[k].point);
          EXPECT_EQ(named[k].normal, expected[k].normal);
          EXPECT_EQ(named[k].transform, expected[k].transform);
        }
        found += static_cast<int>(named.size());
      }
  }
  EXPECT_GT(found, 300) << "many rays meet some of them";
  const auto straight = Physics::RaycastAllNamed({0, 0, 0}, {0, 0, 1}, 30.0f, "plane");
  EXPECT_EQ(Names(straight), (std::vector<std::string>{"plane", "plane", "plane"}));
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

// Rays read each collider as it stands when cast, not as at the last step: a change made between two casts
// with no step between them is seen by the second (what a ray tests is kept per collider only while its
// transform, centre and size are unchanged).
class RayAfterChange;
struct RayChange {
  const char* change;
  std::function<void(RayAfterChange&)> prepare;  // before the first cast
  std::function<void(RayAfterChange&)> apply;    // between the casts
  std::vector<std::string> hits;
  float boxDistance;  // of "box", when hit
};
void PrintTo(const RayChange& c, std::ostream* os) {
  *os << c.change;
}

class RayAfterChange : public Raycasts, public testing::WithParamInterface<RayChange> {
 public:
  static std::vector<RayChange> Cases() {
    const auto none = [](RayAfterChange&) {};
    return {
        {"moved aside",
         none,
         [](RayAfterChange& t) {
           t.box->transform().SetPosition({5, 0, 12});
         },
         {"plane", "ball", "far"},
         0},
        {"moved nearer",
         none,
         [](RayAfterChange& t) {
           t.box->transform().SetPosition({0, 0, 3});
         },
         {"box", "plane", "ball", "far"},
         2.5f},
        {"resized",
         none,
         [](RayAfterChange& t) {
           t.box->size = {1, 1, 6};
         },
         {"plane", "ball", "box", "far"},
         9.0f},
        {"centre moved",
         none,
         [](RayAfterChange& t) {
           t.box->center = {3, 0, 0};
         },
         {"plane", "ball", "far"},
         0},
        {"scaled",
         none,
         [](RayAfterChange& t) {
           t.box->transform().SetLocalScale({1, 1, 10});
         },
         {"plane", "box", "ball", "far"},
         7.0f},
        {"turned onto the ray",
         [](RayAfterChange& t) {
           t.box->size = {6, 0.2f, 0.2f};
           t.box->transform().SetPosition({0, 2, 12});
         },
         [](RayAfterChange& t) {
           t.box->transform().SetEulerAngles({0, 0, 90});
         },
         {"plane", "ball", "box", "far"},
         11.9f},
        {"parent moved",
         [](RayAfterChange& t) {
           t.box->transform().SetParent(&t.scene().CreateObject("holder")->transform());
         },
         [](RayAfterChange& t) {
           t.box->transform().parent()->SetPosition({0, 4, 0});
         },
         {"plane", "ball", "far"},
         0},
        {"sphere grown",
         none,
         [](RayAfterChange& t) { t.ball->gameObject()->GetComponent<SphereCollider>()->radius = 2.0f; },
         {"plane", "ball", "box", "far"},
         11.5f},
        {"collider added",
         none,
         [](RayAfterChange& t) {
           t.Box("new", {0, 0, 16}, {1, 1, 1});
         },
         {"plane", "ball", "box", "new", "far"},
         11.5f},
        {"disabled", none, [](RayAfterChange& t) { t.box->enabled = false; }, {"plane", "ball", "far"}, 0},
        {"destroyed",
         none,
         [](RayAfterChange& t) {
           t.scene().Destroy(t.box->gameObject());
           t.Step();
         },
         {"plane", "ball", "far"},
         0},
    };
  }
};

TEST_P(RayAfterChange, SeesChangesMadeSinceTheLastCast) {
  const RayChange& c = GetParam();
  // Names and distances (a destroyed collider's name is read before it goes).
  auto seen = [this](const std::vector<RaycastHit>& hits) {
    std::vector<std::pair<std::string, float>> out;
    for (const std::string& name : Names(hits)) out.emplace_back(name, hits[out.size()].distance);
    return out;
  };
  c.prepare(*this);
  const auto before = seen(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30.0f));
  c.apply(*this);
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 30.0f);
  EXPECT_NE(before, seen(hits)) << "the change shows";
  ASSERT_EQ(Names(hits), c.hits);
  for (const RaycastHit& hit : hits)
    if (hit.collider->gameObject()->name == "box") {
      EXPECT_NEAR(hit.distance, c.boxDistance, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, RayAfterChange, testing::ValuesIn(RayAfterChange::Cases()));

// A collider is tested exactly only when the ray passes near its bound: the bound never leaves out one the
// exact test meets, for rays grazing faces, edges and corners of turned and scaled boxes and of spheres, and
// it does leave out rays passing just clear of it.
TEST_F(PhysicsTest, RaysLeftOutByTheBoundMeetNothing) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  auto vec = [&] { return Vector3(unit(rng), unit(rng), unit(rng)); };
  BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1});
  SphereCollider* ball = scene().CreateObject("ball")->AddComponent<SphereCollider>();
  int met = 0, leftOut = 0;
  for (int i = 0; i < 4000; ++i) {
    const bool sphere = i % 2 == 1;
    Collider& c = sphere ? static_cast<Collider&>(*ball) : *box;
    c.transform().SetPosition(50.0f * vec());
    c.transform().SetRotation(glm::normalize(Quaternion(unit(rng), unit(rng), unit(rng), unit(rng))));
    c.transform().SetLocalScale(Vector3(0.1f) + 10.0f * glm::abs(vec()));
    box->size = glm::abs(vec()) + 0.01f;
    box->center = vec();
    ball->radius = std::abs(unit(rng)) + 0.01f;
    const RayShape s = RayShapeOf(c);
    // A point on the surface (on a corner or an edge now and then) and a ray through it from any side,
    // some along the tangent of the bound there, some ending on the surface.
    Vector3 local = vec();
    if (!sphere) {
      for (int a = 0; a < 3; ++a)
        if (i % 7 < 3 ? a <= i % 3 : a == i % 3) local[a] = local[a] < 0 ? -1.0f : 1.0f;
    }
    const Vector3 onSurface = sphere ? s.center + s.dims.radius * glm::normalize(local)
                                     : s.center + s.rotation * (local * s.dims.halfExtents);
    Vector3 dir = glm::normalize(vec());
    if (i % 5 == 0) dir = glm::normalize(glm::cross(onSurface - s.center, vec()));
    const float back = 0.5f + std::abs(unit(rng)) * 100.0f;
    // And a ray passing the centre at about the bound's distance, within or just clear of it.
    const Vector3 side = glm::normalize(glm::cross(dir, vec()));
    const float by = s.reach * (0.98f + 0.04f * std::abs(unit(rng)));
    const Vector3 rays[2] = {onSurface - back * dir, s.center + by * side - back * dir};
    for (const Vector3& origin : rays) {
      const float length = i % 3 == 0 ? back : 2.0f * back;
      RaycastHit hit;
      const bool hits = RayTest(c, s, origin, dir, length, hit);
      met += hits;
      if (RayMayMeet(s, origin, dir, length)) continue;
      ++leftOut;
      EXPECT_FALSE(hits) << i;
    }
    const Vector3 clear = s.center + (s.reach * 1.01f + 0.1f) * side;
    EXPECT_FALSE(RayMayMeet(s, clear - back * dir, dir, 2.0f * back)) << "a ray well clear of it, " << i;
  }
  EXPECT_GT(met, 1000) << "many rays meet the surface they aim at";
  EXPECT_GT(leftOut, 100) << "rays just clear of the bound are left out";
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
