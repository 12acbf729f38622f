#include "game/assets/Visuals.h"

#include <map>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/Cloth.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/assets/Figure.h"
#include "game/assets/MeshBuilder.h"

namespace game::assets {

namespace {

// A child object of `parent` drawing the named mesh with the named material.
ft::GameObject* Child(ft::GameObject& parent, const char* name, std::string_view mesh,
                      std::string_view material, glm::vec3 at = glm::vec3(0.0f),
                      glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
  ft::GameObject* o = parent.scene().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(scale);
  if (!mesh.empty()) o->AddComponent<ft::MeshRenderer>(Mesh(mesh), Material(material));
  return o;
}

// The named unit-diameter mesh scaled to `radius`, one copy per (name, radius).
std::shared_ptr<ft::Mesh> BallMesh(std::string_view name, float radius) {
  static std::map<std::pair<std::string, float>, std::shared_ptr<ft::Mesh>> cache;
  auto& m = cache[{std::string(name), radius}];
  if (!m)
    m = Transformed(*Mesh(name), glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * radius)),
                    std::string(name).c_str());
  return m;
}

void Dress(ft::GameObject& o, std::shared_ptr<ft::Mesh> mesh, std::shared_ptr<ft::Material> material) {
  auto* r = o.GetComponent<ft::MeshRenderer>();
  if (!r) r = o.AddComponent<ft::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetMaterial(std::move(material));
}

}  // namespace

void MakeSliotarVisual(ft::GameObject& visual, float radius) {
  Dress(visual, BallMesh("sliotar", radius), Material("sliotar"));
}

void MakeSliotarSeamVisual(ft::GameObject& visual, float radius) {
  Dress(visual, BallMesh("sliotar_ridge", radius), Material("sliotar_ridge"));
}

void MakeFootballVisual(ft::GameObject& visual, float radius) {
  Dress(visual, BallMesh("football", radius), Material("football"));
}

ft::GameObject* MakeHurleyVisual(ft::GameObject& rig) {
  // The camera stands about 1.1 m behind and 0.57 m above the ball, so in the rig's frame the ball
  // rests near (0.2, -0.17, 1.1). The bas waits beside it on the right, the handle leaning back up
  // out of the picture towards the player's hands.
  const glm::vec3 grip(0.62f, 0.6f, 0.8f), bas(0.4f, -0.22f, 1.25f);
  ft::GameObject* h = Child(rig, "hurley_model", "", "", grip);
  h->transform().SetLocalRotation(glm::rotation(glm::vec3(0, -1, 0), glm::normalize(bas - grip)));
  Child(*h, "hurley_wood", "hurley", "hurley");
  Child(*h, "hurley_band", "hurley_band", "hurley_band");
  return h;
}

ft::GameObject* MakeBootVisual(ft::GameObject& rig) {
  // The camera stands 1.75 m behind and 0.9 m above the football, which rests near (0.2, -0.5,
  // 1.75) in the rig's frame: the boot stands just beside it on the right, toe turned in.
  ft::GameObject* b = Child(rig, "boot_model", "boot", "boot", {0.5f, -0.6f, 2.1f}, {0.0f, -25.0f, 0.0f});
  Child(*b, "boot_sole", "boot_sole", "boot_sole");
  Child(*b, "boot_sock", "boot_sock", "boot_sock");
  return b;
}

ft::GameObject* MakeKeeperVisual(ft::GameObject& keeper, bool hurling, ft::GameObject* hurleyBox) {
  ft::GameObject* f = Child(keeper, "figure", "", "");
  BuildFigure(*f, KeeperKit(hurling), Stance::Ready);
  if (hurling && hurleyBox)
    HangHurley(*hurleyBox, {0.0f, 0.45f, 0.0f});
  else if (hurling)
    GiveHurley(*f);
  return f;
}

ft::GameObject* MakeUmpireVisual(ft::GameObject& umpire) {
  ft::GameObject* f = Child(umpire, "figure", "", "");
  BuildFigure(*f, UmpireKit(), Stance::Standing);
  return f;
}

ft::GameObject* MakeUmpireFlagVisual(ft::GameObject& flag, bool goalFlag) {
  ft::GameObject* v = Child(flag, "flag_visual", "flag_pole", "flag_pole");
  Child(*v, "cloth", "flag_cloth", goalFlag ? "flag_goal" : "flag_point");
  return v;
}

ft::GameObject* MakeCountyFlagVisual(ft::GameObject& flag, int county) {
  const County* c = CountyAt(county);
  if (!c) c = CountyAt(0);
  // The hand-flag pole and cloth, scaled up to a 6 m mast with a 3.6 x 2.6 m flag.
  ft::GameObject* v = Child(flag, "county_flag_visual", "flag_pole", "post", {}, {}, {5.0f, 8.0f, 5.0f});
  ft::GameObject* cloth =
      Child(*v, "cloth", "flag_cloth", "flag_" + std::string(c->id), {}, {}, {1.6f, 1.0f, 1.25f});
  auto* wave = cloth->AddComponent<ft::Cloth>();
  wave->pinning = ft::ClothPinning::LeftEdge;
  wave->randomAcceleration = {1.5f, 0.4f, 1.5f};  // a breeze until the wind is set
  return v;
}

}  // namespace game::assets
