/*
 * Fills a scene with a fixed goal-mouth view: sky and fog, sun and camera, a striped pitch with a
 * goal and cloth net, three figures, and a HUD on top. BuildBenchScene places everything from
 * literal numbers, with no randomness, so repeated builds ask for the same content. Add makes one
 * mesh object, Figure groups several under a root, and Stripes paints the textures for the grass
 * and the hoardings.
 */
#include "BenchScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Cloth.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace ft;

// With a parent, the position is relative to it, which lets Figure place limbs around its root.
GameObject* Add(Scene& s, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                glm::vec3 at, Transform* parent = nullptr) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

// Integer division sorts the 256 rows into n bands, and odd bands take a. With n = 2, rows 0 to
// 127 are b and rows 128 to 255 are a.
std::shared_ptr<Texture> Stripes(glm::vec4 a, glm::vec4 b, int n) {
  auto t = std::make_shared<Texture>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) t->SetPixel(x, y, ((y * n / 256) % 2) ? a : b);
  return t;
}

// The root sits at ground level and the parts are stacked above it, so moving the root moves the
// whole figure. Body and arms share one material.
void Figure(Scene& s, const std::string& name, glm::vec3 at, glm::vec4 kit) {
  GameObject* root = s.CreateObject(name);
  root->transform().SetLocalPosition(at);
  auto shirt = Material::Make(kit), skin = Material::Make({0.9f, 0.75f, 0.6f, 1}),
       shorts = Material::Make({0.1f, 0.1f, 0.1f, 1});
  Add(s, "Body", Mesh::Capsule(0.2f, 0.7f), shirt, {0, 1.25f, 0}, &root->transform());
  Add(s, "Head", Mesh::Sphere(0.12f), skin, {0, 1.75f, 0}, &root->transform());
  for (float side : {-1.0f, 1.0f}) {
    Add(s, "Arm", Mesh::Capsule(0.06f, 0.6f), shirt, {side * 0.28f, 1.3f, 0}, &root->transform());
    Add(s, "Leg", Mesh::Capsule(0.08f, 0.8f), shorts, {side * 0.1f, 0.45f, 0}, &root->transform());
  }
}

}  // namespace

void BuildBenchScene(Scene& s) {
  // These settings are static and outlive a scene, so they are reset before the new values go in.
  RenderSettings::Reset();
  auto sky = Material::Make({0.25f, 0.45f, 0.85f, 1}, ShaderKind::Sky);
  sky->SetColor("_HorizonColor", {0.75f, 0.85f, 0.95f, 1});
  RenderSettings::skybox = sky;
  RenderSettings::fogDensity = 0.004f;

  GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({-3.0f, 1.6f, -22.0f});
  cam->transform().LookAt({-3.25f, 1.2f, 0});
  cam->AddComponent<Camera>();

  auto grass = Material::Make({1, 1, 1, 1});
  grass->mainTexture = Stripes({0.28f, 0.6f, 0.25f, 1}, {0.24f, 0.54f, 0.22f, 1}, 2);
  grass->textureScale = {1, 12};
  Add(s, "Pitch", Mesh::Plane(145, 145), grass, {0, 0, -40});
  auto line = Material::Make({0.95f, 0.95f, 0.95f, 1});
  // The lines lie 0.01 above the pitch, since two surfaces at the same height would flicker
  // against each other.
  for (float z : {0.0f, -13.0f, -20.0f, -45.0f}) Add(s, "Line", Mesh::Plane(80, 0.12f), line, {0, 0.01f, z});

  auto white = Material::Make({0.96f, 0.96f, 0.96f, 1});
  Add(s, "Post L", Mesh::Cylinder(0.06f, 7), white, {0, 3.5f, 0});
  Add(s, "Post R", Mesh::Cylinder(0.06f, 7), white, {-6.5f, 3.5f, 0});
  // The cylinder is built upright, so a quarter turn about z lays it along x. Centred at -3.25 and
  // 6.5 long, it reaches from one post to the other.
  GameObject* bar = Add(s, "Crossbar", Mesh::Cylinder(0.06f, 6.5f), white, {-3.25f, 2.4f, 0});
  bar->transform().SetEulerAngles({0, 0, 90});
  auto net = Material::Make({1, 1, 1, 0.35f});
  net->transparent = true;
  net->doubleSided = true;
  GameObject* netObj = Add(s, "Net", Mesh::Quad(6.5f, 2.4f, 16, 8), net, {-3.25f, 1.2f, 1.2f});
  netObj->AddComponent<Cloth>()->pinning = ClothPinning::Border;

  Add(s, "Ball", Mesh::Sphere(0.035f), Material::Make({0.95f, 0.93f, 0.85f, 1}), {-3.0f, 0.035f, -20.0f});
  auto hoarding = Material::Make({1, 1, 1, 1});
  hoarding->mainTexture = Stripes({0.1f, 0.2f, 0.6f, 1}, {0.9f, 0.8f, 0.1f, 1}, 8);
  // Boards 6 wide at steps of 6.5 leave gaps of 0.5; their centres run from -24 to 21.5.
  for (int i = 0; i < 8; ++i)
    Add(s, "Hoarding", Mesh::Box({6, 1, 0.1f}), hoarding, {-24.0f + 6.5f * float(i), 0.5f, 8});
  Figure(s, "Goalkeeper", {-3.25f, 0, 0.3f}, {0.9f, 0.6f, 0.1f, 1});
  Figure(s, "Umpire L", {1.5f, 0, 0.5f}, {1, 1, 1, 1});
  Figure(s, "Umpire R", {-8.0f, 0, 0.5f}, {1, 1, 1, 1});

  Transform* canvas = &UiFactory::CreateCanvas(s, "HUD")->transform();
  const char* labels[] = {"Score 1-4 (7)", "Best 2-10 (16)", "MAIN GAME", "Player", "32m", "Wind 12 km/h"};
  // Two columns, filled row by row: label 3 gets column 1 and row 1, so it lands at (250, 760).
  for (int i = 0; i < 6; ++i) {
    Text* t = UiFactory::CreateText(s, labels[i], canvas,
                                    {-250.0f + 500.0f * float(i % 2), 850.0f - 90.0f * float(i / 2)},
                                    {500, 80}, labels[i]);
    t->fontSize = 48;
    t->bold = i == 0;
  }
  for (int i = 0; i < 3; ++i)
    UiFactory::CreateImage(s, "Life", canvas, {300.0f + 70.0f * float(i), 600}, {60, 60})->color = {1, 0.2f,
                                                                                                    0.2f, 1};
  Image* meter = UiFactory::CreateImage(s, "Meter", canvas, {480, 0}, {40, 600});
  // The fill amount matters only for an image marked as filled; 0.6 shows 360 of the meter's 600
  // units.
  meter->filled = true;
  meter->fillMethod = FillMethod::Vertical;
  meter->fillAmount = 0.6f;
  UiFactory::CreateButton(s, "Pause", canvas, {-470, 860}, {120, 120}, "II");
}
