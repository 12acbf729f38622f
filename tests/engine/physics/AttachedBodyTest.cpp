// A collider's rigid body is looked up through the remembered answers of its object and its ancestors;
// bodies added, destroyed or taken away by reparenting during play must change what the collider
// belongs to, both for attachedRigidbody and for the simulation.
#include "PhysicsTestSupport.h"

namespace ft::test {
namespace {

// Adds a rigid body to its object in the frame update of the given frame.
struct AddsABody : Component {
  int frame = 0;
  int when = 0;
  Rigidbody* added = nullptr;
  void Update() override {
    if (++frame == when) added = gameObject()->AddComponent<Rigidbody>();
  }
};

TEST_F(PhysicsTest, AttachedBodyFollowsBodiesAndParentsChangedDuringPlay) {
  GameObject* root = scene().CreateObject("root");
  GameObject* mid = scene().CreateObject("mid", &root->transform());
  GameObject* leaf = scene().CreateObject("leaf", &mid->transform());
  GameObject* other = scene().CreateObject("other");
  auto* sphere = leaf->AddComponent<SphereCollider>();
  for (GameObject* o : {root, mid, other}) {
    o->AddComponent<Rigidbody>()->useGravity = false;
    o->GetComponent<Rigidbody>()->isKinematic = true;
  }
  auto* rootBody = root->GetComponent<Rigidbody>();
  auto* midBody = mid->GetComponent<Rigidbody>();
  auto* otherBody = other->GetComponent<Rigidbody>();
  Step();
  EXPECT_EQ(sphere->attachedRigidbody(), midBody) << "the nearest ancestor's";

  scene().DestroyComponent(midBody);
  Step();
  EXPECT_EQ(sphere->attachedRigidbody(), rootBody) << "the destroyed body is no longer the answer";

  leaf->transform().SetParent(&other->transform());
  EXPECT_EQ(sphere->attachedRigidbody(), otherBody) << "reparented";
  Step();

  other->SetActive(false);
  EXPECT_EQ(sphere->attachedRigidbody(), otherBody) << "an inactive body is still the attached one";
  other->SetActive(true);

  leaf->transform().SetParent(&mid->transform());
  scene().Destroy(other);
  Step();
  EXPECT_EQ(sphere->attachedRigidbody(), rootBody);
  root->transform().SetParent(nullptr);
  scene().DestroyComponent(rootBody);
  Step();
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr) << "static once no body is left above it";
}

TEST_F(PhysicsTest, AColliderBecomesPartOfABodyAddedAboveItAndStaticWhenTheBodyGoes) {
  Ground();
  GameObject* holder = scene().CreateObject("holder");
  holder->transform().SetLocalPosition({0, 3, 0});
  auto* adder = holder->AddComponent<AddsABody>();
  adder->when = 5;
  GameObject* child = scene().CreateObject("child", &holder->transform());
  child->AddComponent<BoxCollider>()->size = {2.0f, 0.5f, 2.0f};
  Step(4);
  EXPECT_FLOAT_EQ(child->transform().position().y, 3.0f) << "static while no body holds it";
  Step(150);
  ASSERT_NE(adder->added, nullptr);
  EXPECT_NEAR(child->transform().position().y, 0.25f, 0.01f) << "the body lands on the collider's box";

  scene().DestroyComponent(adder->added);
  Step();
  // A ball dropped on it lands there: the collider is a solid static one now.
  Rigidbody* ball = Ball("ball", {0, 2.0f, 0}, 0.25f);
  Step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.01f);
  EXPECT_NEAR(child->transform().position().y, 0.25f, 0.01f);
}

// The simulation keeps what each collider belongs to between steps: a collider moved under another
// body must follow that body from then on, not the one it left.
TEST_F(PhysicsTest, AColliderMovedUnderAnotherBodyFollowsThatBody) {
  auto holder = [&](const char* name, Vector3 at) {
    Rigidbody* rb = Point(name, at);
    rb->isKinematic = true;
    return rb->gameObject();
  };
  GameObject* left = holder("left", {0, 0, 0});
  GameObject* right = holder("right", {10, 0, 0});
  GameObject* shelf = scene().CreateObject("shelf", &left->transform());
  shelf->AddComponent<BoxCollider>()->size = {2.0f, 0.5f, 2.0f};
  Rigidbody* ball = Ball("ball", {10, 3.0f, 0}, 0.25f);  // falling onto x = 10
  Step(2);
  shelf->transform().SetParent(&right->transform(), false);  // now at x = 10, under the right body
  Step();
  left->transform().SetLocalPosition({-50, 0, 0});  // the body it left goes away
  Step(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f) << "the ball lands on the shelf, still at x = 10";
}

}  // namespace
}  // namespace ft::test
