// Trigger volumes: no push, one entry event per entry on both objects, re-entry, thin triggers crossed
// between steps, colliders on children of bodies, and destruction around events.
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/runtime/Time.h"

namespace ft::test {
namespace {

class Triggers : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics::SetGravity({0, 0, 0});
  }
  // A trigger box across the z axis at `z`, `thickness` deep, with a probe.
  TriggerProbe* Gate(const std::string& name, float z, float thickness) {
    BoxCollider* box = Box(name, {0, 0, z}, {4, 4, thickness}, true);
    return box->gameObject()->AddComponent<TriggerProbe>();
  }
  // A small trigger sphere carried 3 m along x from the origin of a kinematic body at rest.
  GameObject* CarriedSensor() {
    GameObject* carrier = scene().CreateObject("carrier");
    carrier->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* sensor = scene().CreateObject("sensor", &carrier->transform());
    sensor->transform().SetLocalPosition({3, 0, 0});
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->radius = 0.2f;
    sphere->isTrigger = true;
    return sensor;
  }
  // A ball moving along +z with a probe.
  std::pair<Rigidbody*, TriggerProbe*> Runner(float z, float speed, float radius = 0.055f) {
    Rigidbody* rb = Ball("ball", {0, 0, z}, radius, 0.114f);
    rb->SetVelocity({0, 0, speed});
    return {rb, rb->gameObject()->AddComponent<TriggerProbe>()};
  }
};

TEST_F(Triggers, EntryRaisesOneEventOnBothObjectsAndDoesNotPush) {
  TriggerProbe* gate = Gate("gate", 3, 1);
  auto [ball, probe] = Runner(0, 5);
  Step(100);  // 10 m: through the gate and out
  EXPECT_EQ(gate->others, std::vector<std::string>{"ball"});
  EXPECT_EQ(probe->others, std::vector<std::string>{"gate"});
  EXPECT_NEAR(ball->velocity().z, 5.0f, 1e-4f) << "a trigger never pushes";
  EXPECT_NEAR(ball->transform().position().z, 10.0f, 1e-3f);
}

TEST_F(Triggers, EventArrivesInTheStepOfEntryAfterThePhysicsStep) {
  TriggerProbe* gate = Gate("gate", 1, 0.5f);
  auto [ball, probe] = Runner(0, 10, 0.1f);
  // The ball's front reaches the gate's near face (z = 0.75) after 0.65 m: in the 4th step (0.8 m).
  Step(3);
  EXPECT_TRUE(gate->others.empty());
  Step();
  EXPECT_EQ(gate->count("ball"), 1);
  EXPECT_EQ(probe->count("gate"), 1);
}

TEST_F(Triggers, LeavingAndComingBackIsANewEntry) {
  TriggerProbe* gate = Gate("gate", 2, 1);
  auto [ball, probe] = Runner(0, 5, 0.1f);
  Step(50);  // z = 5: out the far side
  ball->SetVelocity({0, 0, -5});
  Step(50);  // back through to z = 0
  EXPECT_EQ(gate->count("ball"), 2);
  EXPECT_EQ(probe->count("gate"), 2);
  // Staying inside raises nothing more.
  ball->transform().SetPosition({0, 0, 2});
  ball->SetVelocity({0, 0, 0});
  Step(20);
  EXPECT_EQ(gate->count("ball"), 3) << "teleported in: one entry";
}

TEST_F(Triggers, DeactivatedAndReactivatedInsideIsANewEntry) {
  TriggerProbe* gate = Gate("gate", 0, 2);
  auto [ball, probe] = Runner(0, 0, 0.1f);
  Step(5);
  ASSERT_EQ(gate->count("ball"), 1);
  ball->gameObject()->SetActive(false);
  Step(5);
  ball->gameObject()->SetActive(true);
  Step(5);
  EXPECT_EQ(gate->count("ball"), 2);
}

// The scoring plane: a thin trigger the ball crosses between two steps, at every phase of the step.
class ThinTrigger : public Triggers, public ::testing::WithParamInterface<float> {};

TEST_P(ThinTrigger, FastBallCrossingBetweenStepsStillEnters) {
  TriggerProbe* plane = Gate("plane", 10, 0.1f);
  auto [ball, probe] = Runner(GetParam(), 35);
  Step(40);
  EXPECT_GT(ball->transform().position().z, 20.0f);
  EXPECT_EQ(plane->count("ball"), 1);
  EXPECT_EQ(probe->count("plane"), 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, ThinTrigger, ::testing::Values(0.0f, 0.13f, 0.29f, 0.41f, 0.55f, 0.68f));

TEST_F(Triggers, ZeroThicknessPlaneIsCrossedToo) {
  TriggerProbe* plane = Gate("plane", 10.3f, 0.0f);
  Runner(0, 35);
  Step(40);
  EXPECT_EQ(plane->count("ball"), 1);
}

TEST_F(Triggers, ColliderOnAChildAlsoTellsTheBodysObject) {
  TriggerProbe* gate = Gate("gate", 3, 1);
  GameObject* body = scene().CreateObject("body");
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetVelocity({0, 0, 5});
  TriggerProbe* bodyProbe = body->AddComponent<TriggerProbe>();
  GameObject* hand = scene().CreateObject("hand", &body->transform());
  hand->transform().SetLocalPosition({0, 0, 1});
  hand->AddComponent<SphereCollider>()->radius = 0.1f;
  TriggerProbe* handProbe = hand->AddComponent<TriggerProbe>();
  Step(100);
  EXPECT_EQ(gate->others, std::vector<std::string>{"hand"});
  EXPECT_EQ(handProbe->others, std::vector<std::string>{"gate"});
  EXPECT_EQ(bodyProbe->others, std::vector<std::string>{"gate"});
}

TEST_F(Triggers, TriggerCarriedByABodyFindsStaticColliders) {
  Box("wall", {0, 0, 5}, {4, 4, 0.2f});
  GameObject* sensor = scene().CreateObject("sensor");
  auto* rb = sensor->AddComponent<Rigidbody>();
  auto* sphere = sensor->AddComponent<SphereCollider>();
  sphere->radius = 0.1f;
  sphere->isTrigger = true;
  TriggerProbe* probe = sensor->AddComponent<TriggerProbe>();
  rb->SetVelocity({0, 0, 30});  // 0.6 m a step: the wall lies between two steps' positions
  Step(20);
  EXPECT_EQ(probe->count("wall"), 1);
  EXPECT_GT(sensor->transform().position().z, 5.5f) << "a trigger passes through";
}

TEST_F(Triggers, StaticCollidersRaiseNothingBetweenThemselves) {
  TriggerProbe* gate = Gate("gate", 0, 2);
  BoxCollider* post = Box("post", {0, 0, 0}, {0.1f, 1, 0.1f});
  TriggerProbe* postProbe = post->gameObject()->AddComponent<TriggerProbe>();
  Step(5);
  post->transform().SetPosition({0.5f, 0, 0});
  Step(5);
  EXPECT_TRUE(gate->others.empty());
  EXPECT_TRUE(postProbe->others.empty());
}

TEST_F(Triggers, KinematicBodyMovedIntoATriggerEnters) {
  TriggerProbe* gate = Gate("gate", 3, 1);
  Rigidbody* rb = Ball("paddle", {0, 0, 0}, 0.2f);
  rb->isKinematic = true;
  Step(2);
  rb->transform().SetPosition({0, 0, 3});
  Step(2);
  EXPECT_EQ(gate->count("paddle"), 1);
}

// Writes each entry it is told of, as "own object: other object", to a log shared between objects.
struct EntryLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* other) override {
    log->push_back(gameObject()->name + ": " + other->gameObject()->name);
  }
};

// A trigger without a body and one carried by a body at rest, an arm's length from the body's own
// origin: the gate moved onto the carried trigger after many still steps enters both, and in the order
// of every step's search (triggers in the order they were made, the gate first).
TEST_F(Triggers, AGateMovedOntoATriggerCarriedByABodyAtRestEnters) {
  std::vector<std::string> log;
  TriggerProbe* gate = Gate("gate", 10, 1);
  gate->gameObject()->AddComponent<EntryLog>()->log = &log;
  CarriedSensor()->AddComponent<EntryLog>()->log = &log;
  Step(30);
  EXPECT_TRUE(log.empty());
  gate->transform().SetPosition({3, 0, 0});
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"gate: sensor", "sensor: gate"}));
}

// A solid collider without a body moved onto a trigger carried by a body at rest, after many still steps:
// only the carried trigger's search can find it (a solid collider searches for nothing).
TEST_F(Triggers, AWallMovedOntoATriggerCarriedByABodyAtRestEnters) {
  auto* probe = CarriedSensor()->AddComponent<TriggerProbe>();
  BoxCollider* wall = Box("wall", {10, 0, 0}, {1, 1, 1});
  Step(30);
  EXPECT_TRUE(probe->others.empty());
  wall->transform().SetPosition({3, 0, 0});
  Step(2);
  EXPECT_EQ(probe->others, std::vector<std::string>{"wall"});
}

// The tracker on its own, step by step: a pair found twice in a step (either way round) enters once, the
// way round it was first found; a pair still touching does not enter again; one that left and came back
// does, and entries come in the order found.
TEST_F(Triggers, TheTrackerEntersEachPairOnceInTheOrderFound) {
  std::vector<std::string> log;
  Collider* a = Box("a", {0, 0, 0}, {1, 1, 1});
  Collider* b = Box("b", {10, 0, 0}, {1, 1, 1});
  Collider* c = Box("c", {20, 0, 0}, {1, 1, 1});
  for (Collider* o : {a, b, c}) o->gameObject()->AddComponent<EntryLog>()->log = &log;
  using Pair = TriggerTracker::Pair;
  struct Row {
    std::vector<Pair> touching;
    std::vector<std::string> entries;
    const Collider* forget = nullptr;  // dropped before the step (it leaves the world)
  };
  const Row rows[] = {
      {{{a, b}, {b, a}, {c, a}, {a, b}}, {"a: b", "b: a", "c: a", "a: c"}},
      {{{b, a}, {a, c}}, {}},
      {{{a, c}}, {}},
      {{{c, b}, {b, a}, {a, c}, {a, b}}, {"c: b", "b: c", "b: a", "a: b"}},
      {{}, {}},
      {{{a, c}, {c, a}}, {"a: c", "c: a"}},
      {{{a, c}, {c, a}}, {}},
      // The same pairs after a collider left: whatever comes at its address is new.
      {{{a, c}, {c, a}}, {"a: c", "c: a"}, c},
  };
  TriggerTracker tracker;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    log.clear();
    if (rows[i].forget) tracker.Forget(rows[i].forget);
    tracker.Update(rows[i].touching);
    tracker.Dispatch();
    EXPECT_EQ(log, rows[i].entries);
  }
}

TEST_F(Triggers, DisabledColliderNeitherEntersNorIsFound) {
  TriggerProbe* gate = Gate("gate", 3, 1);
  auto [ball, probe] = Runner(0, 5, 0.1f);
  ball->gameObject()->GetComponent<SphereCollider>()->enabled = false;
  Step(100);
  EXPECT_TRUE(gate->others.empty());
  EXPECT_TRUE(probe->others.empty());
}

// Nothing moves, but something changes what touches the trigger: each change must be seen even though
// both poses stay exactly as they were (overlaps found at unchanged poses are taken from the last step).
// Beside the gate, the ball stands off its corner at (2, 2, 0.75): their boxes overlap, their shapes do not.
TEST_F(Triggers, ChangesAtRestAreEntriesToo) {
  const Vector3 beside{2.3f, 2.3f, 0.45f}, inside{0, 0, 1};
  const Vector3 intoTheGate = inside - beside;  // a part of the ball placed here is inside the gate
  Transform* stand = nullptr;                   // a parent given to the gate
  struct Case {
    const char* what;
    Vector3 ballAt;
    const char* entering;
    std::function<void(Rigidbody& ball, BoxCollider& gate, Scene& scene)> change;
    std::function<void(Rigidbody& ball)> stepLater = {};  // after one more step
  };
  const Case cases[] = {
      {"the ball grows into the gate", beside, "ball",
       [](Rigidbody& ball, BoxCollider&, Scene&) {
         ball.gameObject()->GetComponent<SphereCollider>()->radius = 0.6f;
       }},
      {"the gate grows round the ball", beside, "ball",
       [](Rigidbody&, BoxCollider& gate, Scene&) {
         gate.size = {4.4f, 4.4f, 0.5f};
       }},
      {"a part added to the ball reaches in", beside, "hand",
       [&](Rigidbody& ball, BoxCollider&, Scene& scene) {
         GameObject* hand = scene.CreateObject("hand", &ball.transform());
         hand->transform().SetLocalPosition(intoTheGate);
         hand->AddComponent<SphereCollider>()->radius = 0.1f;
       }},
      {"a part of the ball moved in", beside, "arm",
       [&](Rigidbody& ball, BoxCollider&, Scene&) {
         ball.transform().Find("arm")->SetLocalPosition(intoTheGate);
       }},
      {"the gate's centre moved round the ball", beside, "ball",
       [](Rigidbody&, BoxCollider& gate, Scene&) {
         gate.center = {0.5f, 0.5f, 0};
       }},
      {"the gate's new parent moved it round the ball", beside, "ball",
       [&](Rigidbody&, BoxCollider& gate, Scene& scene) {
         stand = &scene.CreateObject("stand")->transform();
         gate.transform().SetParent(stand);
       },
       [&](Rigidbody&) {
         stand->Translate({0.5f, 0.5f, 0});
       }},
      {"a part of the ball given a parent within the ball that reaches in", beside, "arm",
       [&](Rigidbody& ball, BoxCollider&, Scene& scene) {
         GameObject* holder = scene.CreateObject("holder", &ball.transform());
         holder->transform().SetLocalPosition(intoTheGate - Vector3(0, 0, -1));
         ball.transform().Find("arm")->SetParent(&holder->transform(), false);
       }},
      {"the ball's collider replaced inside the gate", inside, "ball",
       [](Rigidbody& ball, BoxCollider&, Scene& scene) {
         scene.DestroyComponent(ball.gameObject()->GetComponent<SphereCollider>());
         ball.gameObject()->AddComponent<SphereCollider>()->radius = 0.1f;
       }},
      {"the ball's collider disabled and enabled inside the gate", inside, "ball",
       [](Rigidbody& ball, BoxCollider&, Scene&) {
         ball.gameObject()->GetComponent<SphereCollider>()->enabled = false;
       },
       [](Rigidbody& ball) { ball.gameObject()->GetComponent<SphereCollider>()->enabled = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(h.Load("physics test"));
    Physics::SetGravity({0, 0, 0});
    BoxCollider* gate = Box("gate", {0, 0, 1}, {4, 4, 0.5f}, true);
    auto* gateProbe = gate->gameObject()->AddComponent<TriggerProbe>();
    Rigidbody* ball = Ball("ball", c.ballAt, c.ballAt == inside ? 0.1f : 0.5f);
    GameObject* arm = scene().CreateObject("arm", &ball->transform());
    arm->transform().SetLocalPosition({0, 0, -1});
    arm->AddComponent<SphereCollider>()->radius = 0.1f;
    Step(3);
    const int before = gateProbe->count(c.entering);
    EXPECT_EQ(before, c.ballAt == inside && std::string(c.entering) == "ball" ? 1 : 0);
    c.change(*ball, *gate, scene());
    Step();
    if (c.stepLater) c.stepLater(*ball);
    Step(3);
    EXPECT_EQ(gateProbe->count(c.entering), before + 1);
  }
}

// Destroys its own object, and the other one, when something enters.
struct DestroyOnEntry : Component {
  bool destroyOther = false;
  int* calls = nullptr;
  void OnTriggerEnter(Collider* other) override {
    ++*calls;
    scene().Destroy(gameObject());
    if (destroyOther) scene().Destroy(other->gameObject());
  }
};

TEST_F(Triggers, DestroyingBothSidesFromTheEventIsSafe) {
  BoxCollider* gate = Box("gate", {0, 0, 1}, {4, 4, 1}, true);
  auto* killer = gate->gameObject()->AddComponent<DestroyOnEntry>();
  killer->destroyOther = true;
  int calls = 0;
  killer->calls = &calls;
  Rigidbody* ball = Runner(0, 10, 0.1f).first;
  Ref<GameObject> ballRef(ball->gameObject());
  Ref<GameObject> gateRef(gate->gameObject());
  Step(10);
  EXPECT_FALSE(ballRef);
  EXPECT_FALSE(gateRef);
  EXPECT_EQ(calls, 1);
}

TEST_F(Triggers, DestroyingABallInsideATriggerIsSafe) {
  TriggerProbe* gate = Gate("gate", 0, 4);
  auto [ball, probe] = Runner(0, 0, 0.1f);
  Step(3);
  ASSERT_EQ(gate->count("ball"), 1);
  scene().Destroy(ball->gameObject());
  Step(3);
  Runner(0, 0, 0.1f);
  Step(3);
  EXPECT_EQ(gate->count("ball"), 2) << "a new ball in the same place is a new entry";
}

}  // namespace
}  // namespace ft::test
