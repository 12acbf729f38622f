// The ball's own read-outs in a small scene of a scoring plane and a ball without gravity: the path
// raycast's crossing point, the speed samples and the collider measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/device/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefKeys.h"
#include "game/shot/DontGoThroughThings.h"
#include "game/shot/script_sliotar_raycast.h"
#include "game/shot/scriptsliotarvelocity.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;

constexpr float kBallScale = 0.035f / 0.6f;

void BuildBallPathScene(ft::Scene& scene) {
  ft::GameObject* plane = scene.CreateObject("universal_plane");
  plane->transform().SetPosition({-3.25f, 40.0f, 0.0f});
  auto* box = plane->AddComponent<ft::BoxCollider>();
  box->size = {160.0f, 82.0f, 0.1f};
  box->isTrigger = true;
  ft::GameObject* decoy = scene.CreateObject("time_limit");  // another trigger on the path
  decoy->transform().SetPosition({-3.25f, 1.0f, -5.0f});
  auto* decoyBox = decoy->AddComponent<ft::BoxCollider>();
  decoyBox->size = {20.0f, 2.0f, 1.0f};
  decoyBox->isTrigger = true;

  ft::GameObject* ball = scene.CreateObject("ball");
  ball->tag = "sliotar";
  ball->transform().SetLocalScale(ft::Vector3(kBallScale));
  ball->transform().SetPosition({-2.0f, 1.0f, -40.0f});
  ball->AddComponent<ft::Rigidbody>()->useGravity = false;
  ball->AddComponent<ft::SphereCollider>()->radius = 0.6f;
  ball->AddComponent<game::script_sliotar_raycast>();
  ball->AddComponent<game::scriptsliotarvelocity>();
  ball->AddComponent<game::DontGoThroughThings>();
}

class BallPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ft::SceneManager::Register("ball path", BuildBallPathScene);
    ft::Debug::Clear();
    ASSERT_TRUE(h.Load("ball path"));
    Prefs::SetString(keys::kRaycastHasFoundPoint, "NO");  // as every ball's set-up writes
    h.Frames(1);
  }
  ft::GameObject* Ball() { return h.scene().Find("ball"); }
  int SpeedLines() const {
    const auto& lines = ft::Debug::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("sliotar speed is ") != std::string::npos;
    }));
  }

  ft::Harness h;
};

TEST_F(BallPathTest, ABallAtRestRecordsNoCrossingAndNoSpeed) {
  Prefs::SetFloat(keys::kSliotarSpeed, 7.0f);
  h.Seconds(1.2);
  EXPECT_EQ(Prefs::GetString(keys::kRaycastHasFoundPoint), "NO");
  EXPECT_EQ(Prefs::GetFloat(keys::kSliotarSpeed), 0.0f);
  EXPECT_EQ(SpeedLines(), 0);
  EXPECT_NEAR(Ball()->GetComponent<game::DontGoThroughThings>()->minimumExtent, 0.07f, 1e-5f);
}

TEST_F(BallPathTest, AMovingBallPublishesItsSpeedAndWhereItCrossedTheLine) {
  // 40 m/s: 0.8 m per physics step, so its positions skip over the 0.1 m plane.
  Ball()->GetComponent<ft::Rigidbody>()->SetVelocity({0.0f, 0.0f, 40.0f});
  h.Seconds(0.6);  // the second sample, half a second after the first
  EXPECT_EQ(Prefs::GetString(keys::kRaycastHasFoundPoint), "NO")
      << "not at the line yet; the other trigger does not count";
  EXPECT_NEAR(Prefs::GetFloat(keys::kSliotarSpeed), 40.0f, 1e-3f);
  EXPECT_EQ(SpeedLines(), 1);
  EXPECT_EQ(ft::Debug::Lines().back(), "[game] sliotar speed is 40");
  h.Seconds(0.6);
  EXPECT_EQ(Prefs::GetString(keys::kRaycastHasFoundPoint), "YES");
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kRaycastX), -2.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kRaycastY), 1.0f);
  EXPECT_EQ(SpeedLines(), 2);  // one sample every 0.5 s
}

}  // namespace
}  // namespace scoring_test
