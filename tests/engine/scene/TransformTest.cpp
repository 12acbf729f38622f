/*
 * Checks the conversions between Euler angles and quaternions, the pose arithmetic between parents
 * and children, and how a scene finds, places and destroys objects. The conversion tests need no
 * engine; the others build an Engine and create their objects in its scene. Angles are in degrees,
 * with +z forward and +y up. Expected vectors are worked out by hand and compared within a
 * tolerance. Several tests move the same object step by step, so each expectation rests on the
 * moves before it and the statements cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // z = 90 turns +x to +y; then x = 90 turns +y to +z; then y = 90 turns +z to +x.
  const Quaternion q = EulerToQuaternion({90, 90, 90});
  // The reverse order would take +x to -z, then to +y, then to -x, so this vector tells the two
  // orders apart.
  ExpectVec(q * Vector3(1, 0, 0), Vector3(1, 0, 0));
  // Single axes: yaw 90 turns forward (+z) to +x; pitch -30 lifts forward upwards.
  ExpectVec(EulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  const Vector3 up30 = EulerToQuaternion({-30, 0, 0}) * Vector3(0, 0, 1);
  EXPECT_NEAR(up30.y, 0.5f, 1e-5f);
  EXPECT_GT(up30.z, 0.0f);
}

TEST(Transform, EulerRoundTripsThroughQuaternion) {
  const Vector3 cases[] = {{10, 20, 30}, {-30, 15, 0}, {0, 270, 45}, {80, -100, 5}, {0, 0, 0}};
  for (const Vector3& c : cases) {
    const Quaternion q = EulerToQuaternion(c);
    const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
    // q and -q are the same rotation, so the dot product may come out near 1 or -1. The angles
    // themselves are not compared, because different triples can describe one rotation.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << c.x << "," << c.y << "," << c.z;
    const Vector3 e = QuaternionToEuler(q);
    for (int i = 0; i < 3; ++i) {
      // Results lie in [0, 360), so a pitch given as -30 has to come back in a form such as 330.
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(Transform, LookAtPointsForwardAtTarget) {
  Engine e;
  GameObject* o = e.scene().CreateObject("ball");
  o->transform().SetPosition({-3.5f, 0.0f, -30.0f});
  o->transform().LookAt({-3.25f, 0.0f, 0.0f});
  const Vector3 f = o->transform().forward();
  ExpectVec(f, glm::normalize(Vector3(0.25f, 0, 30)));
  ExpectVec(o->transform().up(), Vector3(0, 1, 0), 1e-3f);
}

TEST(Transform, TranslateInOwnAxesAndHierarchy) {
  Engine e;
  GameObject* parent = e.scene().CreateObject("camera rig");
  GameObject* child = e.scene().CreateObject("camera", &parent->transform());
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetPosition({1, 0, 0});
  child->transform().SetLocalPosition({0, 1, 2});
  // The parent's yaw turns the local (0, 1, 2) into (2, 1, 0); its position (1, 0, 0) is then
  // added.
  ExpectVec(child->transform().position(), Vector3(3, 1, 0));
  child->transform().Translate({0, 0, 1});  // own forward is world +x
  ExpectVec(child->transform().position(), Vector3(4, 1, 0));
  child->transform().Translate({0, 0, 1}, Space::World);
  ExpectVec(child->transform().position(), Vector3(4, 1, 1));
  child->transform().SetParent(nullptr);  // keeps its world pose
  ExpectVec(child->transform().position(), Vector3(4, 1, 1));
  EXPECT_EQ(parent->transform().childCount(), 0u);
}

TEST(Transform, EulerRoundTripsCloseToStraightUpOrDown) {
  // Pitches a fraction of a degree from +-90 still carry a roll and a yaw that must come back.
  const Vector3 cases[] = {{89.5f, 0, 30}, {-89.7f, 40, 25}, {89.9f, 200, 70}, {90, 30, 0}, {-90, 0, 0}};
  for (const Vector3& c : cases) {
    const Quaternion q = EulerToQuaternion(c);
    const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
    // The dot product is the cosine of half the error angle: 1e-6 lets through about 0.16 degrees,
    // where 1e-5 would let through about 0.5 and hide a pitch wrongly snapped from 89.5 to 90.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-6f) << c.x << "," << c.y << "," << c.z;
  }
}

TEST(Transform, LookAtStraightUpOrDownKeepsTheHeading) {
  // Looking straight up or down there is no up to aim at: the object pitches without turning about
  // the vertical, as a camera tilting up or down would.
  struct Case {
    float yaw;
    Vector3 target;
  };
  const Case cases[] = {{0, {0, 10, 0}}, {0, {0, -10, 0}}, {90, {0, 10, 0}}, {-135, {0, -3, 0}}};
  Engine e;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " target y " << c.target.y);
    GameObject* o = e.scene().CreateObject("camera");
    o->transform().SetEulerAngles({0, c.yaw, 0});
    const Vector3 right = o->transform().right();
    o->transform().LookAt(c.target);
    // The object stands at the origin, so the target's position is also the direction to it.
    ExpectVec(o->transform().forward(), glm::normalize(c.target));
    ExpectVec(o->transform().right(), right);
  }
}

TEST(Transform, SetParentKeepingTheWorldPoseKeepsTheWorldScale) {
  Engine e;
  GameObject* ball = e.scene().CreateObject("ball");
  ball->transform().SetLocalScale(Vector3(0.05f));
  ball->transform().SetPosition({2, 1, -5});
  ball->transform().SetEulerAngles({0, 90, 0});
  GameObject* net = e.scene().CreateObject("net");
  net->transform().SetLocalScale({1, 2, 3});
  net->transform().SetPosition({2, 1, -4});

  // Under a parent scaled by 0.05 the net needs the local scale (20, 40, 60) to keep (1, 2, 3) in
  // the world. The ball's scale is the same on each axis, so its turn adds no shear that a local
  // scale could not express.
  net->transform().SetParent(&ball->transform(), true);
  ExpectVec(net->transform().lossyScale(), Vector3(1, 2, 3));
  ExpectVec(net->transform().position(), Vector3(2, 1, -4));
  net->transform().SetParent(nullptr, true);
  ExpectVec(net->transform().localScale(), Vector3(1, 2, 3));
  ExpectVec(net->transform().position(), Vector3(2, 1, -4));

  net->transform().SetParent(&ball->transform(), false);  // keeps the local values instead
  ExpectVec(net->transform().localScale(), Vector3(1, 2, 3));
  ExpectVec(net->transform().lossyScale(), Vector3(0.05f, 0.1f, 0.15f));
}

TEST(Transform, SetParentRefusesToMakeALoop) {
  Engine e;
  GameObject* a = e.scene().CreateObject("a");
  GameObject* b = e.scene().CreateObject("b", &a->transform());
  GameObject* c = e.scene().CreateObject("c", &b->transform());
  // In a debug build the call runs in a child process and must die with this message, leaving
  // these objects untouched. With NDEBUG it runs right here without dying, and the checks below
  // then show that the refused call changed nothing.
  EXPECT_DEBUG_DEATH(a->transform().SetParent(&c->transform()), "descendant");
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().parent(), &b->transform());
  EXPECT_TRUE(c->transform().IsChildOf(&a->transform()));
}

TEST(Scene, FindByTagAndNameSeesActiveObjectsOnly) {
  Engine e;
  GameObject* a = e.scene().CreateObject("sliotar A");
  a->tag = "sliotar";
  GameObject* b = e.scene().CreateObject("panel");
  GameObject* c = e.scene().CreateObject("button", &b->transform());
  b->SetActive(false);
  EXPECT_EQ(e.scene().FindWithTag("sliotar"), a);
  EXPECT_EQ(e.scene().Find("button"), nullptr) << "parent inactive";
  EXPECT_EQ(e.scene().Find("button", true), c);
  // Unlike the scene's search, a transform's Find returns a child even though its parent is
  // inactive.
  EXPECT_EQ(b->transform().Find("button"), &c->transform());
  a->SetActive(false);
  EXPECT_EQ(e.scene().FindWithTag("sliotar"), nullptr);
}

TEST(Scene, InstantiatePlacesTemplateAndWeakRefsExpireOnDestroy) {
  Engine e;
  Template ball = [](Scene& s) {
    GameObject* root = s.CreateObject("sliotar(Clone)");
    root->tag = "sliotar";
    s.CreateObject("rotate_sliotar", &root->transform());
    return root;
  };
  GameObject* o = e.scene().Instantiate(ball, {-3, 0.035f, -20}, EulerToQuaternion({0, 10, 0}));
  ExpectVec(o->transform().position(), Vector3(-3, 0.035f, -20));
  // The reference is to the child and not to the root, so its expiry shows that destroying an
  // object takes those below it along.
  Ref<GameObject> child(o->transform().Find("rotate_sliotar")->gameObject());
  ASSERT_TRUE(child);
  e.scene().Destroy(o);
  e.Step(1.0 / 60);
  EXPECT_FALSE(child);
  EXPECT_EQ(e.scene().FindWithTag("sliotar"), nullptr);
}

}  // namespace
}  // namespace ft
