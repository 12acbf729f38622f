#include "game/scenes/GameSceneLook.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/assets/Catalogue.h"
#include "game/assets/MeshBuilder.h"
#include "game/assets/PitchMeshes.h"
#include "game/assets/PitchTextures.h"
#include "game/assets/Visuals.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/officials/script_advertising_hoarding.h"
#include "game/scenes/KeeperClips.h"
#include "game/scenes/StrikeClips.h"

namespace game {

namespace {

using assets::Material;
using assets::Mesh;
namespace pitch = assets::pitch;

constexpr glm::vec3 kAmbient{0.52f, 0.55f, 0.6f};
constexpr float kHoardingZ = 9.0f;       // behind the goal
constexpr float kHoardingSideX = 47.0f;  // from the goal's centre line, each side
constexpr float kStandGap = 5.0f;        // between the hoardings and the front of the terraces

// Puts `worldMesh` (world coordinates) on the object whatever its transform, by taking the mesh
// into the object's frame; reuses a renderer the object already has.
void DrawInWorld(ft::GameObject& o, const std::shared_ptr<ft::Mesh>& worldMesh, const glm::mat4& place,
                 std::shared_ptr<ft::Material> material) {
  const glm::mat4 toLocal = o.transform().worldToLocalMatrix() * place;
  auto mesh = toLocal == glm::mat4(1.0f) ? worldMesh
                                         : assets::Transformed(*worldMesh, toLocal, worldMesh->name.c_str());
  auto* r = o.GetComponent<ft::MeshRenderer>();
  if (!r) r = o.AddComponent<ft::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetMaterial(std::move(material));
}

ft::GameObject* Visual(ft::Scene& scene, const std::string& name, ft::Transform* parent, glm::vec3 at,
                       float yaw = 0.0f) {
  ft::GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  return o;
}

ft::GameObject* Drawn(ft::Scene& scene, const std::string& name, ft::Transform* parent, glm::vec3 at,
                      float yaw, std::string_view mesh, std::string_view material) {
  ft::GameObject* o = Visual(scene, name, parent, at, yaw);
  o->AddComponent<ft::MeshRenderer>(Mesh(mesh), Material(material));
  return o;
}

// The builder's object, or a visual stand-in of that name under `root` when it has none.
ft::GameObject& FoundOr(ft::Scene& scene, std::string_view name, ft::GameObject& root) {
  if (ft::GameObject* o = scene.Find(name, true)) return *o;
  return *scene.CreateObject("look_" + std::string(name), &root.transform());
}

void DressGround(ft::Scene& scene, ft::GameObject& root, const LookOptions& opt) {
  DrawInWorld(FoundOr(scene, names::kPitch, root), Mesh("ground"), glm::mat4(1.0f), Material("grass"));
  Drawn(scene, "look_pitch_lines", &root.transform(), {}, 0.0f,
        opt.hurling ? "pitch_lines_hurling" : "pitch_lines_football", "line");
}

void DressGoal(ft::Scene& scene, ft::GameObject& root) {
  auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); };
  DrawInWorld(FoundOr(scene, names::kPostLeft, root), Mesh("post"), at(pitch::kPostLeftX, 0, 0),
              Material("post"));
  DrawInWorld(FoundOr(scene, names::kPostRight, root), Mesh("post"), at(pitch::kPostRightX, 0, 0),
              Material("post"));
  DrawInWorld(FoundOr(scene, names::kCrossbar, root), Mesh("crossbar"),
              at(pitch::kGoalCentreX, pitch::kCrossbarY, 0), Material("post"));
  DrawInWorld(FoundOr(scene, names::kGoalNet, root), Mesh("goal_net"), at(pitch::kGoalCentreX, 0, 0),
              Material("net"));
}

// Lowers the figure so that its feet stand on the ground below where it is.
void StandOnGround(ft::GameObject& figure) {
  const glm::vec3 p = figure.transform().position();
  figure.transform().SetPosition({p.x, 0.0f, p.z});
}

// An official's object: the builder's (placed where it is, unless it was left at the origin) or a
// stand-in at `rest`, facing the field.
ft::GameObject& Official(ft::Scene& scene, std::string_view name, ft::GameObject& root, glm::vec3 rest) {
  ft::GameObject& o = FoundOr(scene, name, root);
  if (o.transform().position() == glm::vec3(0.0f)) {
    o.transform().SetPosition(rest);
    o.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  }
  return o;
}

void DressOfficials(ft::Scene& scene, ft::GameObject& root) {
  const glm::vec3 keeperRest(pitch::kGoalCentreX, 0.0f, 0.4f);
  // Each keeper's figure stands where its body's collision box is, so that saves look like saves.
  struct Keeper {
    std::string_view name, body, hurley;
    bool hurling;
  };
  const Keeper keepers[] = {{names::kGoalkeeperHurling, names::kBoxGoalkeeper, names::kBoxHurley, true},
                            {names::kGoalkeeperFootball, names::kBoxGoalkeeperFootball, "", false}};
  for (const Keeper& k : keepers) {
    ft::GameObject* keeper = scene.Find(k.name, true);
    if (!keeper) continue;
    // The figure hangs from the dive pivot when the keeper has one, so that it dives with its boxes.
    ft::Transform* pivot = keeper->transform().Find(kKeeperDivePivot);
    ft::GameObject& holder = pivot ? *pivot->gameObject() : *keeper;
    if (holder.transform().Find("figure")) continue;  // the builder's keeper comes with its figure
    ft::Transform* body = holder.transform().Find(k.body);
    ft::Transform* hurley = k.hurley.empty() ? nullptr : holder.transform().Find(k.hurley);
    ft::GameObject* figure =
        assets::MakeKeeperVisual(holder, k.hurling, hurley ? hurley->gameObject() : nullptr);
    if (body) figure->transform().SetLocalPosition({body->localPosition().x, 0.0f, body->localPosition().z});
    StandOnGround(*figure);
  }
  // Without the builder's goalkeepers, one stands in the goal for the look.
  if (!scene.Find(names::kGoalkeeperHurling, true) && !scene.Find(names::kGoalkeeperFootball, true)) {
    ft::GameObject* keeper = Visual(scene, "look_goalkeeper", &root.transform(), keeperRest, 180.0f);
    assets::MakeKeeperVisual(*keeper, true);
  }
  const glm::vec3 leftRest(pitch::kPostLeftX - 1.3f, 0.0f, 0.8f),
      rightRest(pitch::kPostRightX + 1.3f, 0.0f, 0.8f);
  // The builder's umpires come with their figures (their flags hang from the hands).
  for (auto [name, rest] :
       {std::pair{names::kUmpireLeft, leftRest}, std::pair{names::kUmpireRight, rightRest}}) {
    ft::GameObject& umpire = Official(scene, name, root, rest);
    if (!umpire.transform().Find("figure")) StandOnGround(*assets::MakeUmpireVisual(umpire));
  }
}

// Each visual hangs from its rig's pivot, which the strike clip turns (from the rig itself when it
// has none).
ft::GameObject* RigPivot(ft::GameObject& rig, std::string_view pivot) {
  ft::Transform* p = rig.transform().Find(pivot);
  return p ? p->gameObject() : &rig;
}

void DressRigs(ft::Scene& scene) {
  if (ft::GameObject* hurley = scene.Find(names::kHurley, true))
    assets::MakeHurleyVisual(*RigPivot(*hurley, kHurleySwingPivot));
  if (ft::GameObject* boot = scene.Find(names::kBoot, true))
    assets::MakeBootVisual(*RigPivot(*boot, kBootKickPivot));
}

// Boards behind the goal and along both touchlines, facing the pitch, cycling through the designs.
// One object per material for the many copies of the same pieces, so that the window draws the
// surroundings in a few calls.
class Batch {
 public:
  void Add(const std::string& material, const ft::Mesh& piece, const glm::mat4& place) {
    auto& mesh = meshes_[material];
    if (!mesh) {
      mesh = std::make_shared<ft::Mesh>();
      mesh->name = material;
    }
    assets::Append(*mesh, piece, place);
  }
  // One object per material; `made` is told of each.
  void Emit(ft::Scene& scene, ft::GameObject& parent,
            const std::function<void(const std::string&, ft::GameObject&)>& made = {}) {
    for (auto& [material, mesh] : meshes_) {
      ft::GameObject* o = scene.CreateObject(material, &parent.transform());
      o->AddComponent<ft::MeshRenderer>(mesh, Material(material));
      if (made) made(material, *o);
    }
  }

 private:
  std::map<std::string, std::shared_ptr<ft::Mesh>> meshes_;
};

glm::mat4 Placed(glm::vec3 at, float yaw = 0.0f) {
  return assets::Trs(at, {0.0f, yaw, 0.0f});
}

// The hoarding board with its texture coordinates in design `d`'s band of the artwork atlas.
std::shared_ptr<ft::Mesh> BoardOfDesign(int d) {
  auto board = std::make_shared<ft::Mesh>(*Mesh("hoarding"));
  for (glm::vec2& uv : board->uvs) uv = assets::HoardingAtlasUv(d, uv);
  return board;
}

// Boards behind the goal and along both touchlines, facing the pitch, cycling through the designs;
// terraces behind them, a roof behind the goal, and the county flag. The boards show the artwork of
// the sport being played, chosen again when the game starts; every design is in one atlas, so that
// all boards are one mesh and one draw call.
void DressSurroundings(ft::Scene& scene, ft::GameObject& root, const LookOptions& opt) {
  auto artwork = [](bool hurling) { return std::string("hoardings") + (hurling ? "_hurling" : "_football"); };
  const float cx = pitch::kGoalCentreX;
  std::vector<std::shared_ptr<ft::Mesh>> designs;
  for (int d = 0; d < assets::kHoardingDesignCount; ++d) designs.push_back(BoardOfDesign(d));
  Batch boards;
  int design = 0;
  auto board = [&](glm::vec3 at, float yaw) {
    boards.Add(artwork(opt.hurling), *designs[size_t(design++ % assets::kHoardingDesignCount)],
               Placed(at, yaw));
  };
  for (float x = -42.0f; x <= 42.0f; x += 6.0f) board({cx + x, 0.0f, kHoardingZ}, 0.0f);
  for (float z = kHoardingZ - 6.0f; z > -pitch::kLength / 2; z -= 6.0f) {
    board({cx - kHoardingSideX, 0.0f, z}, -90.0f);
    board({cx + kHoardingSideX, 0.0f, z}, 90.0f);
  }
  boards.Emit(scene, *Visual(scene, "look_hoardings", &root.transform(), {}),
              [&](const std::string&, ft::GameObject& o) {
                o.AddComponent<script_advertising_hoarding>()->hoardingMaterialArray = {
                    Material(artwork(true)), Material(artwork(false))};
              });

  Batch stands;
  const ft::Mesh& terrace = *Mesh("terrace");
  for (float x : {-60.0f, 0.0f, 60.0f})
    stands.Add("crowd", terrace, Placed({cx + x, 0.0f, kHoardingZ + kStandGap}));
  for (float z : {-20.0f, -80.0f}) {
    stands.Add("crowd", terrace, Placed({cx - kHoardingSideX - kStandGap, 0.0f, z}, -90.0f));
    stands.Add("crowd", terrace, Placed({cx + kHoardingSideX + kStandGap, 0.0f, z}, 90.0f));
  }
  const float roofZ = kHoardingZ + kStandGap + 6.0f;
  stands.Add(
      "roof", *ft::Mesh::Box({180.0f, 0.4f, 13.0f}),
      glm::translate(glm::mat4(1.0f), {cx, 10.5f, roofZ}) * glm::rotate(glm::mat4(1.0f), -0.12f, {1, 0, 0}));
  const auto pillar = ft::Mesh::Box({0.35f, 11.0f, 0.35f});
  for (float x = -80.0f; x <= 80.0f; x += 20.0f)
    stands.Add("stand", *pillar, Placed({cx + x, 5.5f, roofZ + 5.5f}));
  stands.Emit(scene, *Visual(scene, "look_stands", &root.transform(), {}));

  // The builder's county flag, with its wind, stands there; without it, one for the look.
  if (!scene.Find(names::kCountyFlag, true)) {
    ft::GameObject* flag =
        Visual(scene, "look_county_flag", &root.transform(), {cx - 11.0f, 0.0f, kHoardingZ + 1.5f});
    assets::MakeCountyFlagVisual(*flag, opt.county);
  }
}

void DressSkyAndSun(ft::Scene& scene, ft::GameObject& root) {
  ft::RenderSettings::skybox = Material("sky");
  ft::RenderSettings::ambientLight = kAmbient;
  // A few banks of cloud far beyond the far stand, facing the shot-taker.
  struct Bank {
    float x, y, z, width;
  };
  constexpr Bank kBanks[] = {{-220, 95, 420, 190},
                             {-40, 140, 520, 240},
                             {150, 80, 400, 170},
                             {300, 150, 560, 220},
                             {-330, 160, 600, 200}};
  Batch clouds;
  for (const Bank& b : kBanks)
    clouds.Add("clouds", *Mesh("cloud"), assets::Trs({b.x, b.y, b.z}, {}, glm::vec3(b.width * 0.5f)));
  clouds.Emit(scene, *Visual(scene, "look_clouds", &root.transform(), {}));
  // Late-afternoon sun from behind the shot-taker's right shoulder.
  ft::GameObject* sun = Visual(scene, "look_sun", &root.transform(), {0.0f, 50.0f, -60.0f});
  sun->transform().LookAt(sun->transform().position() + glm::vec3(-0.35f, -0.8f, 0.5f));
  auto* light = sun->AddComponent<ft::Light>();
  light->color = {1.0f, 0.96f, 0.88f};
  light->intensity = 1.0f;
}

}  // namespace

void DressGameScene(ft::Scene& scene) {
  LookOptions opt;
  opt.hurling = IsHurling(signals::kHurlingOrFootball.Get());
  opt.county = signals::kCountyInt.Get();
  DressGameScene(scene, opt);
}

void DressGameScene(ft::Scene& scene, const LookOptions& opt) {
  ft::GameObject* root = scene.CreateObject("look");
  DressGround(scene, *root, opt);
  DressGoal(scene, *root);
  DressOfficials(scene, *root);
  DressRigs(scene);
  DressSurroundings(scene, *root, opt);
  DressSkyAndSun(scene, *root);
}

}  // namespace game
