// The cache of the still picture in a real window: after each change a frame shows exactly what the
// same scene drawn in full (no cache) shows, byte for byte, and the cache is in use again once things
// stay as they are.
#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace {

using ft::Material;
using ft::Mesh;
using ft::MeshRenderer;
using ft::Scene;
using ft::ShaderKind;

// What the tests change.
struct Pitch {
  ft::GameObject* camera = nullptr;
  ft::GameObject* post = nullptr;
  ft::GameObject* hidden = nullptr;  // inactive until a test activates it
  ft::GameObject* twin = nullptr;    // one of two small boxes that share a draw call
  ft::GameObject* mover = nullptr;   // an opaque box in front of a blended pane
  std::shared_ptr<Material> ground;
  std::shared_ptr<ft::Texture> grass;
};

ft::GameObject* AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                        glm::vec3 at) {
  ft::GameObject* o = s.CreateObject(name);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  return o;
}

// Textured ground, sky, a lit wall far back with a blended pane before it and a box before that, a
// post, two small boxes, a lit sphere.
void BuildPitch(Scene& s, Pitch& p) {
  ft::RenderSettings::Reset();
  auto sky = Material::Make({0.2f, 0.4f, 0.9f, 1.0f}, ShaderKind::Sky);
  sky->SetColor("_HorizonColor", {0.6f, 0.75f, 0.95f, 1.0f});
  ft::RenderSettings::skybox = sky;
  ft::RenderSettings::fogDensity = 0.01f;
  p.camera = s.CreateObject("Main Camera");
  p.camera->transform().SetLocalPosition({0, 1.5f, -8});
  p.camera->transform().LookAt({0, 1.2f, 0});
  p.camera->AddComponent<ft::Camera>();
  ft::GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<ft::Light>();
  std::vector<uint8_t> checker(64 * 64 * 4);
  for (int i = 0; i < 64 * 64; ++i) {
    const bool light = ((i % 64) / 8 + (i / 64) / 8) % 2 == 0;
    const uint8_t c[4] = {uint8_t(light ? 90 : 50), uint8_t(light ? 200 : 140), 60, 255};
    std::memcpy(&checker[size_t(i) * 4], c, 4);
  }
  p.grass = ft::Texture::FromPixels(64, 64, checker);
  p.ground = Material::Make({1, 1, 1, 1});
  p.ground->mainTexture = p.grass;
  p.ground->textureScale = {20, 20};
  AddMesh(s, "Ground", Mesh::Plane(200, 200), p.ground, {0, 0, 0});
  AddMesh(s, "Wall", Mesh::Box({8, 3, 0.5f}), Material::Make({0.7f, 0.6f, 0.5f, 1}), {0, 1.5f, 6});
  auto glass = Material::Make({1, 0, 0, 0.5f}, ShaderKind::Unlit);
  glass->transparent = true;
  AddMesh(s, "Pane", Mesh::Quad(3, 2), glass, {1.5f, 1.2f, 4});
  p.mover =
      AddMesh(s, "Mover", Mesh::Box(glm::vec3(0.8f)), Material::Make({0.9f, 0.8f, 0.1f, 1}), {1.5f, 1.2f, 2});
  p.post = AddMesh(s, "Post", Mesh::Box({0.25f, 3, 0.25f}), Material::Make({1, 1, 1, 1}, ShaderKind::Unlit),
                   {-0.5f, 1.5f, 0});
  AddMesh(s, "Twin", Mesh::Box(glm::vec3(0.3f)), Material::Make({0.1f, 0.1f, 0.9f, 1}, ShaderKind::Unlit),
          {-2.5f, 0.5f, -2});
  p.twin = AddMesh(s, "Twin", Mesh::Box(glm::vec3(0.3f)),
                   Material::Make({0.9f, 0.1f, 0.1f, 1}, ShaderKind::Unlit), {-2.0f, 0.5f, -2});
  AddMesh(s, "Ball", Mesh::Sphere(0.5f), Material::Make({0.9f, 0.9f, 0.9f, 1}), {-1.5f, 1.0f, -1});
  p.hidden = AddMesh(s, "Hidden", Mesh::Box(glm::vec3(1.0f)), Material::Make({1, 0, 1, 1}), {0.8f, 0.5f, -3});
  p.hidden->SetActive(false);
}

class FrameCacheTest : public WindowFixture {
 protected:
  void Load() {
    LoadScene("frame cache " + std::to_string(++loads_), [this](Scene& s) { BuildPitch(s, pitch_); });
  }
  // Frames until the cache holds what there is to hold (the last frame drawn none of it again).
  void Settle(const std::string& when) {
    Frames(14);
    EXPECT_GT(window_->lastStats().cached, 0) << when << ": the cache is not in use";
    EXPECT_FALSE(window_->lastStats().cacheDrawn) << when;
  }
  // The last frame's picture, and the same scene drawn again without the cache: the same bytes.
  void ExpectAsDrawnInFull(const std::string& when) {
    const Picture cached = Grab();
    window_->SetFrameCache(false);
    window_->Draw(engine_->scene());
    const Picture full = Grab();
    window_->SetFrameCache(true);
    ASSERT_EQ(cached.rgba.size(), full.rgba.size()) << when;
    int differ = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4)
      differ += std::memcmp(&cached.rgba[i], &full.rgba[i], 3) != 0 ? 1 : 0;
    EXPECT_EQ(differ, 0) << when << ": pixels differ from the scene drawn in full";
  }

  Pitch pitch_;
  int loads_ = 0;
};

TEST_F(FrameCacheTest, AfterEachChangeTheFrameIsTheSceneDrawnInFull) {
  Load();
  struct Case {
    const char* what;
    std::function<void(Pitch&)> change;
  };
  const Case cases[] = {
      {"camera moved",
       [](Pitch& p) {
         p.camera->transform().Translate({0.01f, 0, 0});
       }},
      {"post moved",
       [](Pitch& p) {
         p.post->transform().Translate({0.05f, 0, 0});
       }},
      {"post deactivated", [](Pitch& p) { p.post->SetActive(false); }},
      {"box activated", [](Pitch& p) { p.hidden->SetActive(true); }},
      {"ground recoloured",
       [](Pitch& p) {
         p.ground->color = {0.8f, 1, 0.8f, 1};
       }},
      {"grass repainted",
       [](Pitch& p) {
         p.grass->Fill({0.3f, 0.7f, 0.2f, 1});
         p.grass->Apply();
       }},
      {"one of two boxes sharing a call moved",
       [](Pitch& p) {
         p.twin->transform().Translate({0, 0.2f, 0});
       }},
      {"box before the blended pane moved",
       [](Pitch& p) {
         p.mover->transform().Translate({-0.3f, 0, 0});
       }},
      {"light turned",
       [](Pitch& p) {
         p.camera->scene().Find("Sun")->transform().SetEulerAngles({40, 60, 0});
       }},
  };
  for (const Case& c : cases) {
    Settle(std::string("before: ") + c.what);
    c.change(pitch_);
    Frames(1);
    ExpectAsDrawnInFull(c.what);
    Settle(std::string("after: ") + c.what);
    ExpectAsDrawnInFull(std::string(c.what) + ", settled");
  }
}

// An object that moves every frame (a figure's idle, a ball in flight) is drawn over the cache, which
// is not drawn again for it; the pane behind it still blends where it is uncovered.
TEST_F(FrameCacheTest, AnObjectMovingEveryFrameIsDrawnOverTheCacheWhichStays) {
  Load();
  Settle("still");
  int drawn = 0;
  for (int i = 0; i < 20; ++i) {
    pitch_.mover->transform().Translate({0.02f, 0.01f, 0});
    Frames(1);
    drawn += window_->lastStats().cacheDrawn ? 1 : 0;
    EXPECT_GT(window_->lastStats().cached, 0);
  }
  EXPECT_LE(drawn, 1);
  ExpectAsDrawnInFull("moving every frame");
}

TEST_F(FrameCacheTest, AResizedWindowGetsACacheOfItsNewSize) {
  Load();
  Settle("before the resize");
  SDL_SetWindowSize(window_->window().handle(), 600, 700);
  ASSERT_TRUE(FramesUntilAnswered([] { return ft::Screen::width() == 600 && ft::Screen::height() == 700; }));
  Frames(2);  // the GL back buffer takes the new size at the next swap
  ExpectAsDrawnInFull("resized");
  Settle("after the resize");
  EXPECT_EQ(Grab().width, 600);
  ExpectAsDrawnInFull("resized, settled");
}

}  // namespace
