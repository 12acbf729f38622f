// Camera projection: +x of the scene on the right of the picture, +y up, the camera's rect, and
// rays through screen points that pass back through the projected world points.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kW = 540, kH = 960;

class CameraTest : public ::testing::Test {
 protected:
  ft::Engine engine_;
  ft::Camera* Make(const char* name, glm::vec3 at, glm::vec3 lookAt) {
    ft::GameObject* o = engine_.scene().CreateObject(name);
    o->transform().SetLocalPosition(at);
    o->transform().LookAt(lookAt);
    return o->AddComponent<ft::Camera>();
  }
};

TEST_F(CameraTest, WorldPointsLandWhereAViewerWouldSeeThem) {
  ft::Camera* cam = Make("cam", {0, 1, -10}, {0, 1, 0});
  const glm::vec3 ahead = cam->WorldToScreenPoint({0, 1, 0}, kW, kH);
  EXPECT_NEAR(ahead.x, kW / 2.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, kH / 2.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({2, 1, 0}, kW, kH).x, kW / 2.0f);  // +x on the right
  EXPECT_GT(cam->WorldToScreenPoint({0, 3, 0}, kW, kH).y, kH / 2.0f);  // +y up
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, -20}, kW, kH).z, 0.0f);     // behind
  // A 60 degree vertical field: a point tan(30) x distance above the axis sits on the top edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 1 + 10 * std::tan(glm::radians(30.0f)), 0}, kW, kH).y, kH, 0.01f);
}

TEST_F(CameraTest, RaysThroughProjectedPointsPassThroughThem) {
  ft::Camera* cam = Make("cam", {-3, 1.6f, -20}, {-3.25f, 1.2f, 0});
  cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
  for (glm::vec3 p :
       {glm::vec3(-3.25f, 1.2f, 0), glm::vec3(0, 0, 0), glm::vec3(-6.5f, 2.4f, 0), glm::vec3(5, 0.1f, -10)}) {
    const glm::vec3 s = cam->WorldToScreenPoint(p, kW, kH);
    const ft::Ray ray = cam->ScreenPointToRay({s.x, s.y}, kW, kH);
    const glm::vec3 toP = p - ray.origin;
    EXPECT_NEAR(glm::length(glm::cross(toP, ray.direction)), 0.0f, 1e-3f * glm::length(toP));
    EXPECT_GT(glm::dot(toP, ray.direction), 0.0f);
  }
  // The view's centre is the middle of the rect.
  const glm::vec3 c =
      cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward(), kW, kH);
  EXPECT_NEAR(c.x, 0.75f * kW, 1e-2f);
  EXPECT_NEAR(c.y, 0.5f * kH, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewsHeight) {
  ft::Camera* cam = Make("cam", {0, 0, -5}, {0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 2.0f;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 0}, kW, kH).y, kH, 1e-2f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 30}, kW, kH).y, kH, 1e-2f);  // no perspective
  EXPECT_NEAR(cam->WorldToScreenPoint({2.0f * kW / kH, 0, 0}, kW, kH).x, kW, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledActiveCameraTaggedMainCamera) {
  ft::Camera* other = Make("other", {0, 0, 0}, {0, 0, 1});
  ft::Camera* main = Make("main", {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(ft::Camera::main(), nullptr);
  main->gameObject()->tag = "MainCamera";
  EXPECT_EQ(ft::Camera::main(), main);
  main->enabled = false;
  EXPECT_EQ(ft::Camera::main(), nullptr);
  main->enabled = true;
  main->gameObject()->SetActive(false);
  EXPECT_EQ(ft::Camera::main(), nullptr);
  (void)other;
}

}  // namespace
