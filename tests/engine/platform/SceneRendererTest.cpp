// The 3D renderer draws what the scene says: ground below, post in the middle, sky above, cameras
// in depth order into their rects, culling masks, transparency and the radial fill.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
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

bool Green(glm::vec3 c) {
  return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool Sky(glm::vec3 c) {
  return c.b > c.r + 0.15f && c.b > 0.5f;
}
bool White(glm::vec3 c) {
  return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
}
bool Red(glm::vec3 c) {
  return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f;
}
bool Blue(glm::vec3 c) {
  return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f;
}
bool Magenta(glm::vec3 c) {
  return c.r > 0.8f && c.b > 0.8f && c.g < 0.2f;
}
bool Yellow(glm::vec3 c) {
  return c.r > 0.8f && c.g > 0.8f && c.b < 0.2f;
}

ft::GameObject* AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 at,
                        ShaderKind kind = ShaderKind::Lit) {
  ft::GameObject* o = s.CreateObject(name);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), Material::Make(color, kind));
  return o;
}

ft::Camera* AddCamera(Scene& s, const char* name, glm::vec3 at, glm::vec3 lookAt) {
  ft::GameObject* o = s.CreateObject(name);
  o->transform().SetLocalPosition(at);
  o->transform().LookAt(lookAt);
  return o->AddComponent<ft::Camera>();
}

// Ground, a white post in the middle, a blue box to the right, sky: the picture's basic layout.
void BuildPitch(Scene& s) {
  ft::RenderSettings::Reset();
  auto sky = Material::Make({0.2f, 0.4f, 0.9f, 1.0f}, ShaderKind::Sky);
  sky->SetColor("_HorizonColor", {0.6f, 0.75f, 0.95f, 1.0f});
  ft::RenderSettings::skybox = sky;
  ft::Camera* cam = AddCamera(s, "Main Camera", {0, 1.5f, -8}, {0, 1.2f, 0});
  cam->gameObject()->tag = "MainCamera";
  ft::GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<ft::Light>();
  AddMesh(s, "Ground", Mesh::Plane(200, 200), {0.2f, 0.6f, 0.2f, 1}, {0, 0, 0});
  AddMesh(s, "Post", Mesh::Box({0.25f, 3, 0.25f}), {1, 1, 1, 1}, {0, 1.5f, 0}, ShaderKind::Unlit);
  AddMesh(s, "Right box", Mesh::Box({0.8f, 0.8f, 0.8f}), {0.1f, 0.1f, 0.9f, 1}, {2.5f, 1.2f, 0},
          ShaderKind::Unlit);
}

TEST_F(WindowFixture, GroundBelowPostInTheMiddleSkyAboveAndPlusXOnTheRight) {
  LoadScene("render pitch", BuildPitch);
  Frames(3);
  const Picture p = Grab();
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  EXPECT_GT(p.Share(0, 0, 1, 0.3f, Green), 0.9);
  EXPECT_GT(p.Share(0, 0.85f, 1, 1, Sky), 0.9);
  EXPECT_GT(p.Share(0.49f, 0.4f, 0.51f, 0.6f, White), 0.9);
  EXPECT_EQ(p.Share(0.2f, 0.4f, 0.3f, 0.6f, White), 0.0);
  // The box at +x shows in the right half only.
  EXPECT_GT(p.Share(0.5f, 0.3f, 1, 0.7f, Blue), 0.02);
  EXPECT_EQ(p.Share(0, 0.3f, 0.5f, 0.7f, Blue), 0.0);
}

TEST_F(WindowFixture, CamerasDrawInDepthOrderIntoTheirRectsAndDisabledOnesNot) {
  LoadScene("render cameras", [](Scene& s) {
    BuildPitch(s);
    // A red box on layer 3, which the main camera leaves out.
    ft::GameObject* hidden =
        AddMesh(s, "Hidden", Mesh::Box(glm::vec3(1.5f)), {1, 0, 0, 1}, {-1.5f, 1.2f, 0}, ShaderKind::Unlit);
    hidden->GetComponent<MeshRenderer>()->layer = 3;
    s.Find("Main Camera")->GetComponent<ft::Camera>()->cullingMask = ~(1u << 3);
    // Drawn after the main camera, in the top-right corner only.
    ft::Camera* corner = AddCamera(s, "Corner", {0, 1, -5}, {0, 1, 0});
    corner->depth = 1;
    corner->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    corner->clearFlags = ft::CameraClearFlags::SolidColor;
    corner->backgroundColor = {1, 0, 1, 1};
    corner->cullingMask = 0;
    // Would cover everything, but is disabled.
    ft::Camera* off = AddCamera(s, "Off", {0, 1, -5}, {0, 1, 0});
    off->depth = 2;
    off->clearFlags = ft::CameraClearFlags::SolidColor;
    off->backgroundColor = {1, 1, 0, 1};
    off->cullingMask = 0;
    off->enabled = false;
  });
  Frames(2);
  const Picture p = Grab();
  EXPECT_GT(p.Share(0.77f, 0.77f, 1, 1, Magenta), 0.99);
  EXPECT_EQ(p.Share(0, 0, 0.7f, 0.7f, Magenta), 0.0);
  EXPECT_EQ(p.Share(0, 0, 1, 1, Yellow), 0.0);
  EXPECT_EQ(p.Share(0, 0, 1, 1, Red), 0.0);
  EXPECT_GT(p.Share(0, 0, 1, 0.3f, Green), 0.9);  // the main camera still drew the rest

  // Once enabled, the last camera covers the screen.
  engine_->scene().Find("Off")->GetComponent<ft::Camera>()->enabled = true;
  Frames(1);
  EXPECT_GT(Grab().Share(0, 0, 1, 1, Yellow), 0.99);
}

TEST_F(WindowFixture, MeshesOutsideTheViewAreSkippedAndThoseReachingIntoItDrawn) {
  LoadScene("render culling", [](Scene& s) {
    BuildPitch(s);
    // Ground whose centre lies far behind the camera but which reaches under it into the view.
    s.Find("Ground")->transform().SetLocalPosition({0, 0, -150});
    s.Find("Ground")->transform().SetLocalScale({2, 1, 2});
    for (int i = 0; i < 10; ++i)  // behind the camera and off to the side
      AddMesh(s, "Away", Mesh::Box(glm::vec3(1)), {1, 0, 0, 1}, {float(i), 1, -30.0f});
    AddMesh(s, "Aside", Mesh::Sphere(1), {1, 0, 0, 1}, {60, 1, 0});
  });
  Frames(2);
  const Picture p = Grab();
  EXPECT_GT(p.Share(0, 0, 1, 0.3f, Green), 0.9);
  EXPECT_GT(p.Share(0.49f, 0.4f, 0.51f, 0.6f, White), 0.9);
  EXPECT_EQ(window_->lastStats().meshes, 3);  // ground, post, box on the right
}

// A flat-lit quad filling most of an orthographic view.
void BuildQuadScene(Scene& s, std::shared_ptr<Material> front, float z) {
  ft::RenderSettings::Reset();
  ft::Camera* cam = AddCamera(s, "Main Camera", {0, 0, -5}, {0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 1.0f;
  cam->clearFlags = ft::CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  ft::GameObject* q = s.CreateObject("Quad");
  q->transform().SetLocalPosition({0, 0, z});
  q->AddComponent<MeshRenderer>(Mesh::Quad(1.0f, 1.0f), std::move(front));
}

TEST_F(WindowFixture, RadialFillDrawsClockwiseFromTheTopUpToProgress) {
  auto ring = Material::Make({1, 1, 0, 1}, ShaderKind::RadialFill);
  ring->SetFloat("_Progress", 0.25f);
  LoadScene("render radial", [ring](Scene& s) { BuildQuadScene(s, ring, 0); });
  Frames(2);
  Picture p = Grab();
  // The quad spans the middle half of the width; a quarter turn from the top is its top-right quarter.
  const float x0 = 0.25f, x1 = 0.75f, cy = 0.5f, hy = 0.25f * 540.0f / 960.0f;
  EXPECT_GT(p.Share(0.52f, cy + 0.01f, x1 - 0.01f, cy + hy - 0.01f, Yellow), 0.95);
  EXPECT_EQ(p.Share(x0 + 0.01f, cy + 0.01f, 0.48f, cy + hy - 0.01f, Yellow), 0.0);
  EXPECT_EQ(p.Share(x0 + 0.01f, cy - hy + 0.01f, x1 - 0.01f, cy - 0.01f, Yellow), 0.0);

  ring->SetFloat("_Progress", 0.75f);
  Frames(1);
  p = Grab();
  EXPECT_GT(p.Share(0.52f, cy - hy + 0.01f, x1 - 0.01f, cy - 0.01f, Yellow), 0.95);  // bottom right
  EXPECT_GT(p.Share(x0 + 0.01f, cy - hy + 0.01f, 0.48f, cy - 0.01f, Yellow), 0.95);  // bottom left
  EXPECT_EQ(p.Share(x0 + 0.01f, cy + 0.01f, 0.48f, cy + hy - 0.01f, Yellow), 0.0);   // top left
}

// Small meshes of one shader share a draw call, each still in its own place, turn, size and colour;
// a two-sided one is drawn apart from them.
TEST_F(WindowFixture, SmallMeshesShareACallEachInItsOwnPlaceAndColour) {
  struct Piece {
    glm::vec2 at;
    float turn, scale;
    glm::vec4 colour;
    bool (*is)(glm::vec3);
  };
  const Piece pieces[] = {{{-0.3f, 0.5f}, 0, 1, {1, 0, 0, 1}, Red},
                          {{0.3f, 0.5f}, 45, 1, {0, 0, 1, 1}, Blue},
                          {{-0.3f, -0.5f}, 0, 2, {1, 1, 0, 1}, Yellow},
                          {{0.3f, -0.5f}, 0, 1, {1, 0, 1, 1}, Magenta}};
  LoadScene("render batch", [&pieces](Scene& s) {
    BuildQuadScene(
        s,
        [] {
          auto twoSided = Material::Make({1, 1, 1, 1}, ShaderKind::Unlit);
          twoSided->doubleSided = true;
          return twoSided;
        }(),
        0);
    s.Find("Quad")->transform().SetLocalScale(glm::vec3(0.2f));
    for (const Piece& p : pieces) {
      ft::GameObject* o =
          AddMesh(s, "Piece", Mesh::Quad(0.2f, 0.2f), p.colour, {p.at, 0.0f}, ShaderKind::Unlit);
      o->transform().SetLocalEulerAngles({0, 0, p.turn});
      o->transform().SetLocalScale(glm::vec3(p.scale));
    }
  });
  Frames(2);
  const Picture p = Grab();
  // The view is 2 units high and 2 x 540 / 960 wide, centred on the origin.
  const float width = 2.0f * 540.0f / 960.0f;
  for (const Piece& piece : pieces) {
    const float x = 0.5f + piece.at.x / width, y = 0.5f + piece.at.y / 2.0f;
    const float hx = 0.1f * piece.scale / width, hy = 0.1f * piece.scale / 2.0f;
    EXPECT_GT(p.Share(x - 0.6f * hx, y - 0.6f * hy, x + 0.6f * hx, y + 0.6f * hy, piece.is), 0.99);
    // Just beyond its right side: nothing of it, but for the turned one, whose corner reaches there.
    const double beyond = p.Share(x + 1.1f * hx, y - 0.1f * hy, x + 1.2f * hx, y + 0.1f * hy, piece.is);
    if (piece.turn == 0)
      EXPECT_EQ(beyond, 0.0);
    else
      EXPECT_GT(beyond, 0.9);
  }
  EXPECT_GT(p.Share(0.49f, 0.49f, 0.51f, 0.51f, White), 0.99);
  EXPECT_EQ(window_->lastStats().meshes, 5);
  EXPECT_EQ(window_->lastStats().drawCalls, 2);  // the four one-sided quads together, the two-sided one
}

// Lighting at the vertices: a two-sided quad seen from behind takes its back face's light, as bright
// as its twin seen from the front; a smooth sphere shades in small steps, not flat facets.
TEST_F(WindowFixture, LitMeshesShowTheBackFacesLightAndSmoothShading) {
  LoadScene("render lit", [](Scene& s) {
    BuildQuadScene(s, Material::Make({1, 1, 1, 1}), 0);
    s.Find("Quad")->SetActive(false);
    ft::GameObject* sun = s.CreateObject("Sun");
    sun->transform().LookAt({0, 0, 1});  // shining along +z, onto the faces the camera sees
    sun->AddComponent<ft::Light>();
    for (float turn : {0.0f, 180.0f}) {
      auto twoSided = Material::Make({0.8f, 0.8f, 0.8f, 1});
      twoSided->doubleSided = true;
      ft::GameObject* q = s.CreateObject(turn == 0 ? "Front" : "Back");
      q->transform().SetLocalPosition({turn == 0 ? -0.3f : 0.3f, 0.5f, 0});
      q->transform().SetLocalEulerAngles({0, turn, 0});
      q->transform().SetLocalScale(glm::vec3(0.4f));
      q->AddComponent<MeshRenderer>(Mesh::Quad(1.0f, 1.0f), twoSided);
    }
    AddMesh(s, "Ball", Mesh::Sphere(0.4f), {0.8f, 0.8f, 0.8f, 1}, {0, -0.4f, 0});
  });
  Frames(2);
  const Picture p = Grab();
  // Quads at y = 0.75 of the picture, x = 0.5 -+ 0.3 / (2 x 540 / 960).
  const float dx = 0.3f / (2.0f * 540.0f / 960.0f);
  const glm::vec3 front = p.At(int((0.5f - dx) * 540), int(0.75f * 960)),
                  back = p.At(int((0.5f + dx) * 540), int(0.75f * 960));
  EXPECT_GT(front.r, 0.8f * ft::RenderSettings::ambientLight.r + 0.3f);
  EXPECT_NEAR(back.r, front.r, 2.0f / 255);
  // Across the ball's middle row: many shades, each a small step from its neighbour.
  const int row = int(0.3f * 960), x0 = int((0.5f - 0.3f / (2.0f * 540.0f / 960.0f)) * 540),
            x1 = int((0.5f + 0.3f / (2.0f * 540.0f / 960.0f)) * 540);
  std::set<int> shades;
  float largestStep = 0.0f;
  for (int x = x0; x < x1; ++x) {
    shades.insert(int(p.At(x, row).r * 255 + 0.5f));
    largestStep = std::max(largestStep, std::abs(p.At(x + 1, row).r - p.At(x, row).r));
  }
  EXPECT_GT(shades.size(), 12u);
  EXPECT_LE(largestStep, 4.0f / 255);
}

// Looking down with nothing in view, level and rolled: the sky (one colour above the horizon, whose
// own gradient is steep there) fades smoothly into the ground colour below it, with no step where the
// rows of ground colour alone begin.
TEST_F(WindowFixture, SkyBelowTheHorizonFadesSmoothlyIntoTheGroundColour) {
  const glm::vec3 ground{0.36f, 0.52f, 0.30f};
  for (float roll : {0.0f, 35.0f}) {
    LoadScene("render sky " + std::to_string(int(roll)), [&](Scene& s) {
      ft::RenderSettings::Reset();
      auto sky = Material::Make({0.8f, 0.89f, 0.97f, 1.0f}, ShaderKind::Sky);
      sky->SetColor("_HorizonColor", {0.8f, 0.89f, 0.97f, 1.0f});
      sky->SetColor("_GroundColor", glm::vec4(ground, 1.0f));
      ft::RenderSettings::skybox = sky;
      ft::GameObject* cam = s.CreateObject("Main Camera");
      cam->transform().SetLocalEulerAngles({22.0f, 0.0f, roll});  // the horizon near the top
      cam->AddComponent<ft::Camera>();
    });
    Frames(2);
    const Picture p = Grab();
    SCOPED_TRACE("roll " + std::to_string(roll));
    EXPECT_LT(glm::length(p.At(p.width / 2, 0) - ground), 1.5f / 255);
    EXPECT_TRUE(Sky(p.At(p.width / 2, p.height - 1)));
    // Down every fifth column, no two neighbouring rows differ by more than the fade's own step (two
    // levels at most).
    float largestStep = 0.0f;
    for (int x = 0; x < p.width; x += 5)
      for (int y = 0; y + 1 < p.height; ++y) {
        const glm::vec3 d = glm::abs(p.At(x, y + 1) - p.At(x, y));
        largestStep = std::max({largestStep, d.r, d.g, d.b});
      }
    EXPECT_LE(largestStep, 2.5f / 255);
  }
}

// Above the horizon each pixel's colour is the horizon's mixed with the zenith's by the height of its
// unit view direction to the power 0.55, within a colour level.
TEST_F(WindowFixture, SkyAboveTheHorizonFollowsTheHeightOfEachPixelsDirection) {
  const glm::vec3 zenith{0.22f, 0.46f, 0.82f}, horizon{0.80f, 0.89f, 0.97f};
  ft::Camera* camera = nullptr;
  LoadScene("render sky up", [&](Scene& s) {
    ft::RenderSettings::Reset();
    auto sky = Material::Make(glm::vec4(zenith, 1.0f), ShaderKind::Sky);
    sky->SetColor("_HorizonColor", glm::vec4(horizon, 1.0f));
    ft::RenderSettings::skybox = sky;
    ft::GameObject* cam = s.CreateObject("Main Camera");
    cam->transform().SetLocalEulerAngles({-25.0f, 30.0f, 0.0f});  // looking up: the horizon near the bottom
    camera = cam->AddComponent<ft::Camera>();
  });
  Frames(2);
  const Picture p = Grab();
  const glm::mat4 invViewProj = glm::inverse(camera->ProjectionMatrix(float(p.width) / float(p.height)) *
                                             glm::mat4(glm::mat3(camera->ViewMatrix())));
  for (float fy : {0.12f, 0.3f, 0.55f, 0.8f, 0.99f})
    for (float fx : {0.02f, 0.5f, 0.97f}) {
      const int x = int(fx * float(p.width)), y = int(fy * float(p.height));
      const glm::vec4 far =
          invViewProj * glm::vec4((x + 0.5f) / p.width * 2 - 1, (y + 0.5f) / p.height * 2 - 1, 1, 1);
      const glm::vec3 d = glm::normalize(glm::vec3(far) / far.w);
      ASSERT_GT(d.y, 0.0f) << x << "," << y;
      const glm::vec3 expected = glm::mix(horizon, zenith, std::pow(d.y, 0.55f));
      const glm::vec3 seen = p.At(x, y);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], expected[c], 1.01f / 255) << x << "," << y << " channel " << c;
    }
}

// A texture made with fewer mip levels is still whole: seen far smaller than its picture (here about
// eight texels a pixel) it shows its colour, where a texture lacking levels it samples shows black.
TEST_F(WindowFixture, TexturesWithFewerMipLevelsShowTheirColourSeenSmall) {
  for (const int deepest : {0, 1, 1000}) {
    auto texture = ft::Texture::FromPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
    texture->maxMipLevel = deepest;
    auto tiled = Material::Make({1, 1, 0, 1}, ShaderKind::Unlit);  // yellow times the white picture
    tiled->mainTexture = texture;
    tiled->textureScale = glm::vec2(32.0f);  // 32 x 64 texels across the quad's 270 pixels
    LoadScene("render mip levels " + std::to_string(deepest),
              [tiled](Scene& s) { BuildQuadScene(s, tiled, 0); });
    Frames(2);
    EXPECT_GT(Grab().Share(0.3f, 0.45f, 0.7f, 0.55f, Yellow), 0.99) << "down to level " << deepest;
  }
}

TEST_F(WindowFixture, TransparentMaterialsBlendOverWhatIsBehind) {
  auto glass = Material::Make({1, 0, 0, 0.5f}, ShaderKind::Unlit);
  glass->transparent = true;
  LoadScene("render glass", [glass](Scene& s) {
    BuildQuadScene(s, glass, -1);
    AddMesh(s, "Wall", Mesh::Quad(4, 4), {0, 0, 1, 1}, {0, 0, 1}, ShaderKind::Unlit);
  });
  Frames(2);
  const glm::vec3 c = Grab().At(270, 480);
  EXPECT_NEAR(c.r, 0.5f, 0.05f);
  EXPECT_NEAR(c.b, 0.5f, 0.05f);
  EXPECT_LT(c.g, 0.05f);
}

}  // namespace
