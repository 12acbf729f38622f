/*
 * Builds a small scene with goal posts, sounds, a time limit volume and a ball, and steps it frame
 * by frame for the ball tests. SetUp clears the shared state, loads the scene and writes the flags
 * a running game would have; Place then adds a ball, whose own set-up runs in the next frame. The
 * ball and the tests talk through global preference keys and static flags, so the sport and the
 * bonus must be written before Place. The waiting helpers run frames until such a key or flag
 * changes, or until a time limit passes.
 */
#include "SliotarTestScene.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/ClassWideState.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace sliotar_test {

namespace {

constexpr const char* kSceneName = "sliotar test scene";
constexpr const char* kVisualNames[3] = {"sliotar sphere", "sliotar logo", "football sphere"};

// One full turn about x in half a second. The last key, 360 degrees, is the same pose as the
// first, so the loop has no visible jump.
std::shared_ptr<ft::AnimationClip> SpinClip() {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = game::script_sliotar::kRotateClip;
  clip->length = 0.5f;
  clip->loop = true;
  clip->curves.push_back({"", {}, {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {360.0f, 0.0f, 0.0f}}}, {}});
  return clip;
}

// Gravity starts off so that the ball stays where it is placed. The goal posts are looked up by
// name, so BuildScene must have run first.
ft::GameObject* BuildBall(ft::Scene& s) {
  ft::GameObject* ball = s.CreateObject("sliotar");
  ball->tag = "sliotar";
  ball->transform().SetLocalScale(ft::Vector3(kBallScale));
  auto* body = ball->AddComponent<ft::Rigidbody>();
  body->mass = kBallMass;
  body->useGravity = false;
  ball->AddComponent<ft::SphereCollider>();
  ball->AddComponent<ft::ConstantForce>();

  // The visuals hang below this child, so the spin turns them without changing the ball's own
  // heading. Tests find it by this name.
  ft::GameObject* spin = s.CreateObject("rotate_sliotar", &ball->transform());
  auto* anim = spin->AddComponent<ft::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(SpinClip());

  auto* sliotar = ball->AddComponent<game::script_sliotar>();
  sliotar->generatedGoalPosts = s.Find("goal posts");
  // The order matters: set-up shows the first two for hurling and the third for football. All
  // start hidden, so a visible one must have been chosen by set-up.
  for (int i = 0; i < 3; ++i) {
    ft::GameObject* visual = s.CreateObject(kVisualNames[i], &spin->transform());
    visual->SetActive(false);
    sliotar->gameSphereObjects[i] = visual;
  }
  return ball;
}

void BuildScene(ft::Scene& s) {
  s.CreateObject("goal posts")->transform().SetPosition(kGoalPosts);
  // The word serves as both tag and clip name, and tests count the played sounds by it.
  for (const char* tag : {"puck", "kick"}) {
    ft::GameObject* sound = s.CreateObject(std::string(tag) + " sound");
    sound->tag = tag;
    sound->AddComponent<ft::AudioSource>()->clip =
        std::make_shared<ft::AudioClip>(ft::AudioClip{tag, 44100, {0.0f}, nullptr});
  }
  ft::GameObject* volume = s.CreateObject("time limit");
  volume->transform().SetPosition(kTimeLimitCentre);
  auto* box = volume->AddComponent<ft::BoxCollider>();
  box->isTrigger = true;
  box->size = kTimeLimitSize;
  auto* limit = volume->AddComponent<game::script_time_limit>();
  // Paired by position with the names below, so the two lists must keep the same order and length.
  ft::Ref<ft::GameObject>* boxes[] = {&limit->boxHurley, &limit->boxGoalkeeper, &limit->boxGoalkeeperFootball,
                                      &limit->boxLeftHand, &limit->boxRightHand};
  const char* names[] = {"box hurley", "box goalkeeper", "box goalkeeper football", "box left hand",
                         "box right hand"};
  for (int i = 0; i < 5; ++i) {
    ft::GameObject* o = s.CreateObject(names[i]);
    o->SetActive(false);
    *boxes[i] = o;
  }
}

}  // namespace

void SliotarSceneTest::SetUp() {
  game::ResetClassWideState();
  ft::Debug::Clear();
  // Reports go to a closed loopback port: they fail at once and nothing leaves the machine.
  ft::Settings::Set("server", "http://127.0.0.1:1");
  h = std::make_unique<ft::Harness>();
  ft::SceneManager::Register(kSceneName, BuildScene);
  // A fatal failure here also makes the test framework skip the test body, which would otherwise
  // use a scene that was not loaded.
  ASSERT_TRUE(h->Load(kSceneName));
  // What the game manager sets up at the start of a game.
  game::GameManagerStatics::allowToRaise = true;
  game::GameManagerStatics::gameMode = std::string(game::modes::kMainGame);
  ft::Prefs::SetString(game::keys::kGameIsPaused, game::flags::kNo);
  ft::Prefs::SetString(game::keys::kSkippableAdIsBeingLoaded, game::flags::kNo);
  // What the training sequencer writes in every frame of play.
  ft::Prefs::SetString(game::keys::kTrainingAllowsMiss, game::flags::kYes);
  // Hurling is the default; a test that needs football changes it before placing its ball.
  SetSport(game::modes::kHurling);
}

// Dropping the harness ends the scene, so ball pointers from a test must not be used after this.
void SliotarSceneTest::TearDown() {
  h.reset();
}

void SliotarSceneTest::SetSport(std::string_view code) {
  ft::Prefs::SetString(game::keys::kHurlingOrFootball, code);
}

// The scene owns the ball, and the returned pointer is good until the ball is destroyed. Set-up
// has not run yet, so the caller must step a frame before reading its results.
game::script_sliotar* SliotarSceneTest::Place(ft::Vector3 position) {
  game::PlanePitchStatics::hasBeenRisen = false;  // the planes clear it when a ball is finished
  ft::GameObject* ball = h->scene().Instantiate(BuildBall, position, ft::Quaternion(1, 0, 0, 0));
  return ball->GetComponent<game::script_sliotar>();
}

game::script_sliotar* SliotarSceneTest::PlaceReady(ft::Vector3 position) {
  game::script_sliotar* ball = Place(position);
  // Leaves time for set-up and for the tap lock to lift, so that the caller can tap at once.
  h->Seconds(0.25);
  return ball;
}

bool SliotarSceneTest::RunUntilWindowOpen(double maxSeconds) {
  // Emptied first, so that a No left by an earlier ball is not taken for this window opening.
  ft::Prefs::SetString(game::keys::kSliotarIsDead, game::flags::kEmpty);
  return h->RunUntil([] { return ft::Prefs::GetString(game::keys::kSliotarIsDead) == game::flags::kNo; },
                     maxSeconds);
}

// Relies on Place having cleared the flag; returns false if the ball has not risen in time.
bool SliotarSceneTest::RunUntilRisen(double maxSeconds) {
  return h->RunUntil([] { return game::PlanePitchStatics::hasBeenRisen; }, maxSeconds);
}

double SliotarSceneTest::TimeWhenKeyReads(std::string_view key, std::string_view value, double maxSeconds) {
  const bool reached = h->RunUntil([&] { return ft::Prefs::GetString(key) == value; }, maxSeconds);
  // -1 marks a timeout, so callers should check for it before working out a duration.
  return reached ? Now() : -1.0;
}

void SliotarSceneTest::RunUntilTime(double since, double seconds) {
  // The small margin keeps a rounding error in the sum from costing an extra frame. From 2.0 with
  // 0.5 seconds, it stops at the first frame at or past 2.5.
  h->RunUntil([&] { return Now() >= since + seconds - 1e-9; }, seconds + 1.0);
}

ft::Rigidbody* SliotarSceneTest::Body(game::script_sliotar* ball) const {
  return ball->gameObject()->GetComponent<ft::Rigidbody>();
}

double SliotarSceneTest::Now() const {
  return ft::Time::timeAsDouble();
}

}  // namespace sliotar_test
