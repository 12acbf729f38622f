// Motion of single bodies: force modes, own axes, gravity, drag, constant force, rotation freeze,
// projectile accuracy, teleports, parented and inactive bodies.
#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConstantForce.h"

namespace ft::test {
namespace {

// Holds the outcome of the same push in each mode. Force and Impulse are divided by the 2 kg mass,
// and Force and Acceleration are scaled by the step. With a 0.02 s step that gives 0.1, 5, 10 and
// 0.2 m/s.
struct ModeCase {
  ForceMode mode;
  float expectedDv;  // for a force of 10 on a 2 kg body
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, VelocityChangesAtTheNextStepOnly) {
  Rigidbody* rb = Point("body", Vector3(0.0f), 2.0f);
  Step();
  rb->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "forces act at the next step, not at once";
  Step();
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-5f);
  // No new push is given here, so a force kept after its step would show up as four times the
  // expected change.
  Step(3);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-5f) << "applied once";
}

INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10 * kDt / 2},
                                           ModeCase{ForceMode::Impulse, 5},
                                           ModeCase{ForceMode::VelocityChange, 10},
                                           ModeCase{ForceMode::Acceleration, 10 * kDt}));

TEST_F(PhysicsTest, ForcesGatheredBeforeAStepAddUp) {
  Rigidbody* rb = Point("body", Vector3(0.0f), 0.5f);
  rb->AddForce({1, 0, 0});
  rb->AddForce({0, 2, 0});
  // Mixed modes must share one step: the force goes through mass and time, 1 * 0.02 / 0.5 = 0.04,
  // while this adds a plain 1 m/s, giving 1.04 along x.
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->velocity().x, 1 * kDt / 0.5f + 1, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 2 * kDt / 0.5f, 1e-5f);
}

TEST_F(PhysicsTest, RelativeForceActsInTheBodysOwnAxes) {
  Rigidbody* rb = Point("body");
  // Holds the heading set on the next line, so the body's forward axis still points along +x when
  // the push is applied.
  rb->freezeRotation = true;
  rb->transform().SetEulerAngles({0, 90, 0});  // forward (+z) now points along +x
  Step();
  rb->AddRelativeForce({0, 0, 10}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
  rb->AddForce({0, 0, 10}, ForceMode::VelocityChange);  // world axes are not turned
  Step();
  // The earlier relative push left z at 0, so the 10 read here comes from the world-axis push
  // alone.
  EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, GravityFollowsTheSwitchAndTheSetting) {
  Rigidbody* falling = Ball("falling", {0, 10, 0});
  Rigidbody* floating = Ball("floating", {5, 10, 0});
  floating->useGravity = false;
  Step(10);
  EXPECT_NEAR(falling->velocity().y, -kG * 10 * kDt, 1e-4f);
  EXPECT_FLOAT_EQ(floating->velocity().y, 0.0f);
  EXPECT_FLOAT_EQ(floating->transform().position().y, 10.0f);

  floating->useGravity = true;
  // The floating ball is still at rest, so one step under the new gravity gives exactly -1 * kDt,
  // with no speed left over from the old setting.
  Physics::SetGravity({0, -1, 0});
  EXPECT_EQ(Physics::gravity(), Vector3(0, -1, 0));
  Step();
  EXPECT_NEAR(floating->velocity().y, -1 * kDt, 1e-6f);
}

TEST_F(PhysicsTest, FallMatchesTheFixedStepFormula) {
  // Each step: v += g dt, then x += v dt. After n steps y = y0 - g dt^2 n (n + 1) / 2.
  Rigidbody* rb = Ball("ball", {0, 100, 0});
  for (int n = 1; n <= 50; ++n) {
    Step();
    // The drops per step grow as 1, 2, 3... times g dt^2, so the total after step 1 is 1 of them,
    // after step 2 it is 3 and after step 3 it is 6.
    const float expected = 100.0f - kG * kDt * kDt * n * (n + 1) / 2.0f;
    ASSERT_NEAR(rb->transform().position().y, expected, 1e-3f) << "step " << n;
  }
}

struct DragCase {
  float drag;
};
class Drag : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, DividesTheVelocityBy1PlusDragDtEachStep) {
  Rigidbody* rb = Point("body");
  rb->drag = GetParam().drag;
  rb->SetVelocity({20, 0, 0});
  float x = 0.0f, v = 20.0f;
  for (int n = 1; n <= 100; ++n) {
    Step();
    // Dividing keeps the sign of the velocity however large the drag is. At drag 100 and a 0.02 s
    // step the divisor is 3, so 20 m/s becomes 6.67, where multiplying by 1 - drag * dt would
    // reverse it.
    v /= 1.0f + GetParam().drag * kDt;
    // The position advances with the velocity already damped in this step; using the old one would
    // put x ahead by a growing amount.
    x += v * kDt;
    ASSERT_NEAR(rb->velocity().x, v, 1e-3f * 20) << "step " << n;
  }
  EXPECT_NEAR(rb->transform().position().x, x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Values, Drag,
                         ::testing::Values(DragCase{0.0f}, DragCase{0.5f}, DragCase{1.0f}, DragCase{10.0f},
                                           DragCase{100.0f}));

TEST_F(PhysicsTest, DragActsOnTheVelocityThatForcesAndGravityGive) {
  // The terminal speed is the fixed point of v' = (v + g dt) / (1 + d dt): v = g / d.
  Rigidbody* rb = Ball("ball", {0, 1000, 0});
  rb->drag = 2.0f;
  // Each step divides the gap to the terminal speed by 1 + 2 * 0.02 = 1.04, so after 500 steps
  // next to nothing of it is left.
  Step(500);
  EXPECT_NEAR(rb->velocity().y, -kG / 2.0f, 1e-3f);
}

// A number a script computed badly (0 / 0, an overflow) is refused where it comes in: the body keeps
// the motion it had, instead of its transform turning to NaN for good.
TEST_F(PhysicsTest, NonFiniteInputsLeaveTheBodysMotionAlone) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> spoil;
  };
  // The cases cover the setters, forces and torques in several modes, and two values assigned
  // directly to the body, mass and angular drag, which take effect only when the step reads them.
  const Case cases[] = {
      {"velocity NaN",
       [&](Rigidbody& rb) {
         rb.SetVelocity({nan, 0, 0});
       }},
      {"velocity infinite",
       [&](Rigidbody& rb) {
         rb.SetVelocity({0, inf, 0});
       }},
      {"spin NaN",
       [&](Rigidbody& rb) {
         rb.SetAngularVelocity({0, 0, nan});
       }},
      {"force NaN",
       [&](Rigidbody& rb) {
         rb.AddForce({nan, 0, 0});
       }},
      {"impulse infinite",
       [&](Rigidbody& rb) {
         rb.AddForce({0, 0, -inf}, ForceMode::Impulse);
       }},
      {"relative velocity change NaN",
       [&](Rigidbody& rb) {
         rb.AddRelativeForce({0, nan, 0}, ForceMode::VelocityChange);
       }},
      {"torque NaN",
       [&](Rigidbody& rb) {
         rb.AddTorque({nan, 0, 0}, ForceMode::Acceleration);
       }},
      {"mass NaN", [&](Rigidbody& rb) { rb.mass = nan; }},
      {"angular drag NaN", [&](Rigidbody& rb) { rb.angularDrag = nan; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh body for each case keeps one bad input from affecting the next.
    Rigidbody* rb = Point("body", {0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 1, 0});
    Step();
    c.spoil(*rb);
    Step(10);
    const Vector3 p = rb->transform().position();
    // One step before the bad input and ten after it, all at 1 m/s, make 11 * kDt. A NaN position
    // fails this check too, since no comparison with NaN holds.
    EXPECT_NEAR(p.x, 11 * kDt, 1e-4);
    EXPECT_NEAR(p.y, 0.0f, 1e-6);
    EXPECT_NEAR(p.z, 0.0f, 1e-6);
    EXPECT_TRUE(std::isfinite(rb->angularVelocity().y));
    EXPECT_TRUE(std::isfinite(rb->transform().rotation().w));
    // The next case starts at the same origin, so this body is destroyed and a step is run before
    // the new one is made.
    scene().Destroy(rb->gameObject());
    Step();
  }
}

TEST_F(PhysicsTest, ConstantForcePushesEveryStep) {
  Rigidbody* rb = Point("body", Vector3(0.0f), 0.5f);
  rb->transform().SetEulerAngles({0, 90, 0});
  rb->freezeRotation = true;
  auto* cf = rb->gameObject()->AddComponent<ConstantForce>();
  cf->force = {1, 0, 0};
  cf->relativeForce = {0, 0, 2};  // along the body's forward: world +x
  for (int n = 1; n <= 10; ++n) {
    Step();
    // The world force of 1 and the turned relative force of 2 both point along +x. Together they
    // give 3 / 0.5 = 6 m/s^2, which is 0.12 m/s more per 0.02 s step.
    ASSERT_NEAR(rb->velocity().x, n * 3 * kDt / 0.5f, 1e-4f);
  }
  cf->force = {0, 0, 0};
  cf->relativeForce = {0, 0, 0};
  const float v = rb->velocity().x;
  Step(5);
  EXPECT_NEAR(rb->velocity().x, v, 1e-5f) << "a zeroed constant force stops pushing";
  cf->enabled = false;
  // Set large on purpose: if the disabled component still pushed, a single step would add 100 *
  // 0.02 / 0.5 = 4 m/s.
  cf->force = {100, 0, 0};
  Step();
  EXPECT_NEAR(rb->velocity().x, v, 1e-5f) << "a disabled constant force does nothing";
}

// Only Force and Impulse go through the inertia, so dividing by 0.1 multiplies them by ten. With a
// 0.02 s step the four modes give 0.2, 10, 1 and 0.02 rad/s.
struct TorqueCase {
  ForceMode mode;
  float expectedDw;  // for a torque of 1 on a 1 kg ball of radius 0.5 (inertia 2/5 m r^2 = 0.1)
};
class TorqueModes : public PhysicsTest, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(TorqueModes, SpinChangesThroughTheBallsInertia) {
  Rigidbody* rb = Ball("ball", Vector3(0.0f), 0.5f, 1.0f);
  rb->useGravity = false;
  // Angular drag would wear the spin down over the later steps and hide whether the torque was
  // applied just once.
  rb->angularDrag = 0.0f;
  Step();
  rb->AddTorque({0, 1, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(rb->angularVelocity().y, GetParam().expectedDw, 1e-4f);
  Step(2);
  EXPECT_NEAR(rb->angularVelocity().y, GetParam().expectedDw, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(All, TorqueModes,
                         ::testing::Values(TorqueCase{ForceMode::Force, 1 / 0.1f * kDt},
                                           TorqueCase{ForceMode::Impulse, 1 / 0.1f},
                                           TorqueCase{ForceMode::VelocityChange, 1},
                                           TorqueCase{ForceMode::Acceleration, kDt}));

TEST_F(PhysicsTest, FrozenRotationIgnoresTorqueAndReleasedRotationTakesIt) {
  Rigidbody* rb = Point("body");
  rb->freezeRotation = true;
  const Quaternion start = rb->transform().rotation();
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 50, 0});
  Step(10);
  // Compared exactly, not within a tolerance: a frozen body must not drift at all.
  EXPECT_EQ(rb->transform().rotation(), start);
  EXPECT_EQ(rb->angularVelocity(), Vector3(0.0f));

  rb->freezeRotation = false;
  rb->angularDrag = 0.0f;
  // The torques given while frozen must not come back on release, so the spin ends at 2 rad/s and
  // not at 7 or more.
  rb->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Step(10);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-4f);
  // 2 rad/s over ten 0.02 s steps is 0.4 rad, about 22.9 degrees.
  EXPECT_NEAR(rb->transform().eulerAngles().y, glm::degrees(2.0f * 10 * kDt), 0.1f);
}

TEST_F(PhysicsTest, FrozenBallDoesNotTurnWhenItHitsTheGround) {
  Ground();
  Rigidbody* rb = Ball("ball", {0, 1, 0});
  rb->freezeRotation = true;
  // Sliding along the ground gives friction a chance to set the ball rolling, which the freeze has
  // to prevent.
  rb->SetVelocity({5, 0, 0});
  Step(100);
  EXPECT_EQ(rb->transform().rotation(), Quaternion(1, 0, 0, 0));
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

// The strike: a push handed over as a one-step force, then free flight under gravity.
TEST_F(PhysicsTest, ProjectileLandsAtTheFixedStepRange) {
  const float mass = 0.114f, speed = 35.0f, angle = glm::radians(30.0f);
  const float vx = speed * std::cos(angle), vy = speed * std::sin(angle);
  Rigidbody* rb = Ball("ball", {0, 0, 0}, 0.055f, mass);
  // A force F held for one step changes the velocity by F * dt / m, so scaling the wanted velocity
  // by m / dt gives exactly that launch speed.
  rb->AddForce(Vector3(0, vy, vx) * (mass / kDt));
  // A negative range means the ball has not landed yet; the loop runs until it is set or the steps
  // run out.
  float prevY = 0.0f, prevZ = 0.0f, range = -1.0f;
  for (int n = 1; n < 400 && range < 0; ++n) {
    Step();
    const Vector3 p = rb->transform().position();
    // Closed form of the fixed-step integration (velocity first, then position).
    ASSERT_NEAR(p.z, vx * kDt * n, 2e-3f * n * kDt * vx + 1e-3f) << "step " << n;
    ASSERT_NEAR(p.y, vy * kDt * n - kG * kDt * kDt * n * (n + 1) / 2.0f, 0.01f) << "step " << n;
    // The ball crosses y = 0 inside a step, so z is interpolated between the last two points. From
    // 0.2 above to 0.1 below, the crossing is 0.2 / 0.3, or two thirds, of the way.
    if (p.y < 0.0f) range = prevZ + (p.z - prevZ) * prevY / (prevY - p.y);
    prevY = p.y;
    prevZ = p.z;
  }
  // y = 0 between steps n and n+1 of the closed form, interpolated the same way.
  auto y = [&](double n) { return vy * kDt * n - kG * kDt * kDt * n * (n + 1) / 2.0; };
  // Ends at the last step still at or above the ground, so y(n) >= 0 > y(n + 1) and the divisor
  // below cannot be zero.
  int n = 1;
  while (y(n + 1) >= 0.0) ++n;
  const double expected = vx * kDt * (n + y(n) / (y(n) - y(n + 1)));
  EXPECT_NEAR(range, expected, 0.03);
  // The continuous-time range is v^2 sin(2a) / g; the fixed step lands about 0.6 m short of it.
  EXPECT_NEAR(range, speed * speed * std::sin(2 * angle) / kG, 1.0);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody* rb = Point("body");
  rb->SetVelocity({1, 0, 0});
  Step(5);
  rb->transform().SetPosition({50, 7, 3});
  Step();
  // The step starts from the written position, not from the 0.1 m reached before it, and then
  // moves on by one step at 1 m/s.
  EXPECT_NEAR(rb->transform().position().x, 50 + 1 * kDt, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 7, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, ParentedBodyGetsItsWorldPoseWritten) {
  GameObject* parent = scene().CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  // The scale doubles the child's local height of 5 to a world height of 10, so a body that took
  // the local pose for the world pose would start at the wrong place.
  parent->transform().SetLocalScale(Vector3(2.0f));
  GameObject* child = scene().CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({0, 5, 0});
  auto* rb = child->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->freezeRotation = true;
  Step();
  EXPECT_NEAR(child->transform().position().y, 10.0f, 1e-4f) << "starts at its world pose";
  rb->SetVelocity({0, 0, 1});
  Step(10);
  const Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 10.0f, 1e-4f);
  // The velocity is in world axes. Written into the local position without undoing the parent's 90
  // degree turn, the motion would come out along world x instead.
  EXPECT_NEAR(p.z, 10 * kDt, 1e-4f);
}

TEST_F(PhysicsTest, InactiveObjectsBodyLeavesTheSimulation) {
  Rigidbody* rb = Ball("ball", {0, 10, 0});
  Step(5);
  const float y = rb->transform().position().y;
  rb->gameObject()->SetActive(false);
  // Were this kept until the object is active again, the first step would throw the ball about 20
  // m up, and the last check would fail.
  rb->AddForce({0, 1000, 0}, ForceMode::VelocityChange);
  Step(20);
  EXPECT_FLOAT_EQ(rb->transform().position().y, y);
  rb->gameObject()->SetActive(true);
  Step();
  EXPECT_LT(rb->transform().position().y, y) << "falls on, the force given while inactive is dropped";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformOnly) {
  Rigidbody* rb = Ball("paddle", {0, 2, 0});
  rb->isKinematic = true;
  // This must neither move the kinematic body nor wait for its release: 100 m/s upwards would lift
  // it 2 m in the first dynamic step instead of letting it fall.
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Step(20);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 2.0f);
  rb->isKinematic = false;
  Step();
  EXPECT_LT(rb->transform().position().y, 2.0f) << "falls once it is dynamic";
}

}  // namespace
}  // namespace ft::test
