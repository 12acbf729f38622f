// Contacts: resting on boxes, run-time radius changes, bounciness, fast balls against thin posts, moving
// static colliders, compound bodies, kinematic bodies swung across a ball and destroying things in
// contact.
#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"

namespace ft::test {
namespace {

TEST_F(PhysicsTest, BallAndBoxBodiesComeToRestOnAStaticBox) {
  Ground();
  Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.25f);
  GameObject* crate = scene().CreateObject("crate");
  crate->transform().SetLocalPosition({3, 2, 0});
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<BoxCollider>()->size = {1, 0.4f, 1};
  Step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.01f);
  EXPECT_NEAR(glm::length(ball->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ScaledCollidersCollideAtTheirScaledSize) {
  Box("ground", {0, -0.5f, 0}, {200, 1, 200});
  Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.5f);
  ball->transform().SetLocalScale({0.2f, 0.4f, 0.1f});  // the largest axis scales the radius
  Step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.01f);
}

TEST_F(PhysicsTest, SphereRadiusChangedAtRunTimeTakesEffect) {
  Ground();
  Rigidbody* ball = Ball("ball", {0, 0.5f, 0}, 0.5f);
  Step(50);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
  auto* sphere = ball->gameObject()->GetComponent<SphereCollider>();
  sphere->radius = 1.0f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_NEAR(hit.point.y, ball->transform().position().y + 1.0f, 1e-4f)
      << "queries see the new radius at once";
  Step(100);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f) << "the bigger ball is pushed out of the ground";
  sphere->radius = 0.2f;
  Step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.01f) << "and the smaller one falls onto it";
}

// Highest point after the first bounce, of a ball dropped from 3 m (centre) onto the ground.
float ReboundApex(Harness& h, Rigidbody* ball) {
  float apex = -1.0f;
  bool rising = false;
  for (int i = 0; i < 300; ++i) {
    h.Frames(1);
    if (ball->velocity().y > 0.0f) rising = true;
    if (rising) apex = std::max(apex, ball->transform().position().y);
    if (rising && ball->velocity().y < 0.0f) break;
  }
  return rising ? apex : ball->transform().position().y;  // a dead ball stays where it landed
}

struct BounceCase {
  float ball, ground;
  float expectedRestitution;  // the mean of the two
};
class Bounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, ReboundHeightFollowsTheMeanBounciness) {
  Ground()->bounciness = GetParam().ground;
  Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.1f);
  ball->gameObject()->GetComponent<SphereCollider>()->bounciness = GetParam().ball;
  const float drop = 3.0f - 0.1f;
  const float e = GetParam().expectedRestitution;
  const float apex = ReboundApex(h, ball) - 0.1f;
  EXPECT_NEAR(apex, e * e * drop, 0.12f * drop) << "rebound " << apex;
}

INSTANTIATE_TEST_SUITE_P(Values, Bounce,
                         ::testing::Values(BounceCase{0, 0, 0}, BounceCase{1, 1, 1}, BounceCase{1, 0, 0.5f},
                                           BounceCase{0.8f, 0.6f, 0.7f}));

// A hurling ball (0.11 m across) struck at 35 m/s at a 0.1 m post, from starting points that put the post
// at every phase of a 0.7 m step.
struct PostCase {
  float start;       // z of the ball's centre at the start
  float bounciness;  // of both ball and post
};
class FastBallAtPost : public PhysicsTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(FastBallAtPost, NeverPassesThroughAndBouncesBack) {
  Physics::SetGravity({0, 0, 0});
  BoxCollider* post = Box("post", {0, 0, 10}, {0.1f, 3, 0.1f});
  post->bounciness = GetParam().bounciness;
  Rigidbody* ball = Ball("ball", {0, 0, GetParam().start}, 0.055f, 0.114f);
  ball->gameObject()->GetComponent<SphereCollider>()->bounciness = GetParam().bounciness;
  ball->SetVelocity({0, 0, 35});
  const float face = 10.0f - 0.05f - 0.055f;
  for (int i = 0; i < 40; ++i) {
    Step();
    ASSERT_LE(ball->transform().position().z, face + 0.01f) << "step " << i;
  }
  EXPECT_NEAR(ball->velocity().z, -35.0f * GetParam().bounciness, 1.0f);
  EXPECT_NEAR(ball->velocity().x, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Phases, FastBallAtPost,
                         ::testing::Values(PostCase{0.0f, 0.5f}, PostCase{0.1f, 0.5f}, PostCase{0.23f, 0.5f},
                                           PostCase{0.37f, 0.5f}, PostCase{0.52f, 0.5f},
                                           PostCase{0.66f, 0.5f}, PostCase{0.3f, 0.0f},
                                           PostCase{0.45f, 1.0f}));

TEST_F(PhysicsTest, FastBallOffTheEdgeOfAPostIsDeflected) {
  Physics::SetGravity({0, 0, 0});
  Box("post", {0, 0, 10}, {0.1f, 3, 0.1f})->bounciness = 1.0f;
  Rigidbody* ball = Ball("ball", {0.09f, 0, 0.2f}, 0.055f, 0.114f);  // overlaps the post by 2 cm sideways
  ball->SetVelocity({0, 0, 35});
  Step(40);
  EXPECT_LT(ball->velocity().z, 35.0f - 1.0f) << "the post took some of the speed or turned it";
}

TEST_F(PhysicsTest, MovingAStaticColliderMovesIt) {
  BoxCollider* table = Box("table", {0, -0.5f, 0}, {2, 1, 2});
  Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
  Step(20);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
  table->transform().SetPosition({10, -0.5f, 0});
  Step(30);
  EXPECT_LT(ball->transform().position().y, -0.5f) << "nothing holds the ball up any more";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, table);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
  Rigidbody* second = Ball("second", {10, 2, 0});
  Step(80);
  EXPECT_NEAR(second->transform().position().y, 0.5f, 0.01f) << "the moved table holds a ball";
}

TEST_F(PhysicsTest, CollidersOnChildObjectsMoveWithTheirBody) {
  Ground();
  GameObject* body = scene().CreateObject("body");
  body->transform().SetLocalPosition({0, 4, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  rb->freezeRotation = true;
  GameObject* foot = scene().CreateObject("foot", &body->transform());
  foot->transform().SetLocalPosition({0, -1, 0});
  foot->AddComponent<SphereCollider>()->radius = 0.25f;
  EXPECT_EQ(foot->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
  Step(150);
  EXPECT_NEAR(foot->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(body->transform().position().y, 1.25f, 0.01f);
}

TEST_F(PhysicsTest, ColliderCentreOffsetsTheShapeInTheObjectsAxes) {
  Ground();
  Rigidbody* rb = Ball("ball", {0, 5, 0}, 0.5f);
  rb->freezeRotation = true;
  auto* sphere = rb->gameObject()->GetComponent<SphereCollider>();
  sphere->center = {0, -1, 0};
  Step(150);
  EXPECT_NEAR(rb->transform().position().y, 1.5f, 0.01f);
  EXPECT_NEAR(sphere->worldCenter().y, 0.5f, 0.01f);
}

struct FrictionCase {
  float friction;  // of both box and ground
};
class Friction : public PhysicsTest, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(Friction, SlidingBoxStopsAfterVSquaredOver2MuG) {
  Ground()->friction = GetParam().friction;
  GameObject* crate = scene().CreateObject("crate");
  crate->transform().SetLocalPosition({0, 0.25f, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->freezeRotation = true;
  auto* box = crate->AddComponent<BoxCollider>();
  box->size = {0.5f, 0.5f, 0.5f};
  box->friction = GetParam().friction;
  Step(10);
  rb->SetVelocity({4, 0, 0});
  Step(200);
  const float expected = 16.0f / (2 * GetParam().friction * kG);
  EXPECT_NEAR(crate->transform().position().x, expected, 0.15f * expected);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Values, Friction, ::testing::Values(FrictionCase{0.2f}, FrictionCase{0.6f}));

// A rolling ball keeps its speed on a surface with no rolling friction and slows to a stop with it.
TEST_F(PhysicsTest, RollingFrictionStopsARollingBall) {
  BoxCollider* ground = Ground();
  for (float rolling : {0.0f, 0.2f}) {
    SCOPED_TRACE(rolling);
    ground->rollingFriction = rolling;
    Rigidbody* rb = Ball("ball", {0, 0.5f, 0}, 0.5f);
    rb->gameObject()->GetComponent<SphereCollider>()->rollingFriction = rolling;
    Step(10);
    rb->SetVelocity({5, 0, 0});
    rb->SetAngularVelocity({0, 0, -10});  // rolling without slipping
    Step(250);
    if (rolling == 0.0f)
      EXPECT_GT(rb->velocity().x, 4.5f);
    else
      EXPECT_LT(std::abs(rb->velocity().x), 0.1f);
    scene().Destroy(rb->gameObject());
    Step();
  }
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
  Ground();
  Rigidbody* pusher = Ball("pusher", {0, 0.5f, 0}, 0.5f);
  pusher->isKinematic = true;
  Rigidbody* ball = Ball("ball", {1.2f, 0.5f, 0}, 0.5f);
  Step(5);
  for (int i = 0; i < 50; ++i) {
    pusher->transform().Translate({0.04f, 0, 0}, Space::World);  // 2 m/s
    Step();
  }
  EXPECT_GT(ball->transform().position().x, pusher->transform().position().x + 0.95f);
  EXPECT_GT(ball->transform().position().x, 3.0f);

  // Moved far while inactive, it comes back where it was put, without the speed of that jump.
  pusher->gameObject()->SetActive(false);
  Step();
  pusher->transform().SetPosition({-50, 0.5f, 0});
  pusher->gameObject()->SetActive(true);
  Step();
  EXPECT_NEAR(glm::length(pusher->velocity()), 0.0f, 1e-3f);
}

// A kinematic body moved far in one step (a goalkeeper's dive): its box jumps from one side of a
// resting ball to the other between two steps, as the body's only shape and as one part of a
// compound. The ball is struck and carried ahead at the box's speed, never left behind it.
class SwungBox : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SwungBox, StrikesTheBallItCrossesWithinAStep) {
  Physics::SetGravity({0, 0, 0});
  GameObject* arm = scene().CreateObject("arm");
  arm->transform().SetPosition({-0.9f, 0, 0});
  arm->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* box = arm;
  if (GetParam()) {
    box = scene().CreateObject("box", &arm->transform());
    GameObject* other = scene().CreateObject("other part", &arm->transform());
    other->transform().SetLocalPosition({0, 2, 0});
    other->AddComponent<BoxCollider>()->size = Vector3(0.2f);
  }
  box->AddComponent<BoxCollider>()->size = {0.2f, 1, 1};
  Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.05f, 0.1f);
  Step();
  for (int i = 0; i < 3; ++i) {
    arm->transform().Translate({0.6f, 0, 0}, Space::World);  // 30 m/s
    Step();
    ASSERT_GE(ball->transform().position().x - arm->transform().position().x, 0.1f + 0.05f - 0.01f)
        << "step " << i;
  }
  EXPECT_NEAR(ball->velocity().x, 30.0f, 1.0f);
  EXPECT_NEAR(ball->velocity().y, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SwungBox, ::testing::Bool());

// A part that moves within its kinematic body (a limb turning at a joint, the body still or moving
// too) crosses a resting ball within one step: the ball is struck and sent on at the limb's speed,
// never left behind or inside the limb. The limb is a box 0.1 m thick along its motion (its own y).
TEST_F(PhysicsTest, APartMovedWithinItsKinematicBodyStrikesTheBallItCrossesWithinAStep) {
  const struct {
    const char* name;
    Vector3 bodyStep;   // the body's move per step
    Vector3 jointStep;  // the joint's move per step, within the body
    float jointTurn;    // the joint's turn per step about the body's z (degrees)
    Vector3 ball;
    float speed;  // the limb's speed at the ball
  } cases[] = {
      {"slid in the body", {0, 0, 0}, {0, 0.6f, 0}, 0.0f, {1, 0, 0}, 30.0f},
      {"slid in a moving body", {0, 0.3f, 0}, {0, 0.3f, 0}, 0.0f, {1, 0, 0}, 30.0f},
      // Swung about the joint at 1 m, 30 degrees a step: 26 m/s at the ball, 45 degrees round.
      {"swung in the body", {0, 0, 0}, {0, 0, 0}, 30.0f, {0.7071f, 0.7071f, 0}, 26.2f},
      {"swung in a moving body", {0, 0, 0.01f}, {0, 0, 0}, 30.0f, {0.7071f, 0.7071f, 0}, 26.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetGravity({0, 0, 0});
    GameObject* keeper = scene().CreateObject("keeper");
    keeper->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* joint = scene().CreateObject("joint", &keeper->transform());
    joint->transform().SetLocalPosition(c.jointTurn != 0.0f ? Vector3(0) : Vector3(0, -0.5f, 0));
    GameObject* limb = scene().CreateObject("limb", &joint->transform());
    limb->transform().SetLocalPosition({1, 0, 0});
    limb->AddComponent<BoxCollider>()->size = {0.6f, 0.1f, 0.6f};
    // A part that stays put, so the body's shape is a compound of several parts.
    GameObject* other = scene().CreateObject("other part", &keeper->transform());
    other->transform().SetLocalPosition({-3, 0, 0});
    other->AddComponent<BoxCollider>()->size = Vector3(0.2f);
    Rigidbody* ball = Ball("ball", c.ball, 0.05f, 0.1f);
    Step();
    for (int i = 0; i < 3; ++i) {
      keeper->transform().Translate(c.bodyStep, Space::World);
      joint->transform().SetLocalPosition(joint->transform().localPosition() + c.jointStep);
      joint->transform().Rotate({0, 0, c.jointTurn}, Space::Self);
      Step();
      // The ball's place in the limb's frame: ahead of its face along the motion.
      const Vector3 local = limb->transform().InverseTransformPoint(ball->transform().position());
      ASSERT_GE(local.y, 0.05f + 0.05f - 0.01f) << "step " << i;
    }
    EXPECT_GT(glm::length(ball->velocity()), 0.9f * c.speed);
    scene().Destroy(keeper);
    scene().Destroy(ball->gameObject());
    Step();
  }
}

// A fast ball starting a step a hair short of one part of a compound body: the solver makes no
// contact there (a part meets only what its own bounds overlap), so the sweep must stop it.
TEST_F(PhysicsTest, FastBallTouchingAPartOfACompoundBodyStops) {
  Physics::SetGravity({0, 0, 0});
  GameObject* keeper = scene().CreateObject("keeper");
  keeper->AddComponent<Rigidbody>()->isKinematic = true;
  const std::pair<Vector3, Vector3> parts[] = {{{0, 0, 0}, {1, 1, 0.2f}}, {{2, 0, 0}, {0.1f, 0.1f, 0.1f}}};
  for (const auto& [at, size] : parts) {
    GameObject* part = scene().CreateObject("part", &keeper->transform());
    part->transform().SetLocalPosition(at);
    part->AddComponent<BoxCollider>()->size = size;
  }
  Rigidbody* ball = Ball("ball", {0, 0, -0.15f - 5e-5f}, 0.05f, 0.1f);
  ball->SetVelocity({0, 0, 20});
  Step(5);
  EXPECT_LT(ball->transform().position().z, -0.14f);
  EXPECT_LT(ball->velocity().z, 0.5f);
}

TEST_F(PhysicsTest, DestroyingThingsInContactIsSafe) {
  Ground();
  BoxCollider* shelf = Box("shelf", {0, 2, 0}, {2, 0.2f, 2});
  Rigidbody* onShelf = Ball("on shelf", {0, 2.6f, 0});
  Rigidbody* onGround = Ball("on ground", {5, 0.5f, 0});
  Rigidbody* stack = Ball("stack", {5, 1.5f, 0});
  Step(50);
  ASSERT_NEAR(onShelf->transform().position().y, 2.6f, 0.02f);
  scene().Destroy(shelf->gameObject());
  scene().Destroy(onGround->gameObject());
  Step(60);
  EXPECT_NEAR(onShelf->transform().position().y, 0.5f, 0.02f) << "falls to the ground once the shelf is gone";
  EXPECT_NEAR(stack->transform().position().y, 0.5f, 0.02f);

  // A body losing only its rigid body keeps its collider, now static.
  scene().DestroyComponent(stack);
  Step(5);
  Rigidbody* dropped = Ball("dropped", {5, 3, 0});
  Step(80);
  EXPECT_NEAR(dropped->transform().position().y, 1.5f, 0.02f);
}

}  // namespace
}  // namespace ft::test
