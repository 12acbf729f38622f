/*
 * Builds jointed people from simple meshes, one child object per joint, and poses them by writing
 * Euler angles at those joints. BuildFigure works from the hips outwards, placing each part
 * relative to its parent, and only then applies the stance through the table that LimbTurns fills.
 * That table, GiveHurley and the part names have to agree, because limbs are found again by their
 * path from the root. Coloured shares one material between parts of equal colour, across figures.
 */
#include "game/assets/Figure.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/Catalogue.h"
#include "game/assets/MeshBuilder.h"
#include "game/assets/Palette.h"

namespace game::assets {

namespace {

// A capsule `length` long hanging down from its pivot at the origin, scaled across by `flat`.
std::shared_ptr<ft::Mesh> Limb(float radius, float length, glm::vec2 flat = glm::vec2(1.0f)) {
  return Transformed(*ft::Mesh::Capsule(radius, length, 12, 4),
                     Trs({0, -length / 2, 0}, {}, {flat.x, 1, flat.y}), "limb");
}
// The same, standing up from its pivot.
std::shared_ptr<ft::Mesh> Column(float radius, float length, glm::vec2 flat = glm::vec2(1.0f)) {
  return Transformed(*ft::Mesh::Capsule(radius, length, 16, 4),
                     Trs({0, length / 2, 0}, {}, {flat.x, 1, flat.y}), "column");
}

// One material per colour, so that figures in the same kit share them.
std::shared_ptr<ft::Material> Coloured(const glm::vec4& c) {
  // The cache keeps its materials for the rest of the run, and a change to one shows on every part
  // of that colour.
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<ft::Material>> cache;
  auto& m = cache[{c.r, c.g, c.b, c.a}];
  if (!m) {
    m = ft::Material::Make(c);
    m->name = "kit";
  }
  return m;
}

// `at` and `euler` are relative to the parent's joint. A null mesh gives a bare anchor without a
// renderer, and `colour` is then unused.
ft::GameObject* Part(ft::GameObject& parent, const char* name, glm::vec3 at, std::shared_ptr<ft::Mesh> mesh,
                     const glm::vec4& colour, glm::vec3 euler = glm::vec3(0.0f)) {
  ft::GameObject* o = parent.scene().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  if (mesh) o->AddComponent<ft::MeshRenderer>(std::move(mesh), Coloured(colour));
  return o;
}

constexpr SideAngles kStandingAngles{8, 0, 10, 0, 3, 0};
constexpr SideAngles kReadyAngles{38, 25, 40, 18, 3, 34};
// Bent legs reach less far down than straight ones, so this drop belongs with the hip and knee
// angles above.
constexpr float kReadyCrouch = 0.06f;  // how far the hips drop, metres

}  // namespace

SideAngles StanceAngles(Stance stance) {
  return stance == Stance::Ready ? kReadyAngles : kStandingAngles;
}

// Writes five turns a side, left first, so the two passes fill all kLimbTurns entries; another
// joint needs a larger count. A negative x angle swings a hanging limb forwards, and `side`
// mirrors the outward z angle.
std::array<LimbTurn, kLimbTurns> LimbTurns(const SideAngles& left, const SideAngles& right) {
  std::array<LimbTurn, kLimbTurns> turns{};
  int i = 0;
  for (const bool isLeft : {true, false}) {
    const SideAngles& a = isLeft ? left : right;
    const float side = isLeft ? -1.0f : 1.0f;
    turns[i++] = {isLeft ? "Hips/ThighL" : "Hips/ThighR", {-a.hipForward, 0, side * a.hipOut}};
    turns[i++] = {isLeft ? "Hips/ThighL/ShinL" : "Hips/ThighR/ShinR", {a.knee, 0, 0}};
    // Cancels the pitch gathered on the way down: in the ready stance the thigh gives -18 and the
    // shin +34, so the foot takes 18 - 34 = -16 and the sum is 0.
    turns[i++] = {isLeft ? "Hips/ThighL/ShinL/FootL" : "Hips/ThighR/ShinR/FootR",
                  {a.hipForward - a.knee, 0, 0}};
    turns[i++] = {isLeft ? "Hips/Torso/UpperArmL" : "Hips/Torso/UpperArmR",
                  {-a.shoulderForward, 0, side * a.shoulderOut}};
    turns[i++] = {isLeft ? "Hips/Torso/UpperArmL/ForearmL" : "Hips/Torso/UpperArmR/ForearmR",
                  {-a.elbow, 0, 0}};
  }
  return turns;
}

Kit KeeperKit(bool hurling) {
  Kit k;
  k.jersey = {0.98f, 0.78f, 0.05f, 1.0f};
  k.sleeves = {0.10f, 0.12f, 0.16f, 1.0f};
  k.shorts = {0.10f, 0.12f, 0.16f, 1.0f};
  k.socks = {0.98f, 0.78f, 0.05f, 1.0f};
  k.helmet = hurling;
  return k;
}

Kit UmpireKit() {
  Kit k;
  k.jersey = palette::kUmpireCoat;
  k.sleeves = palette::kUmpireCoat;
  k.shorts = palette::kTrousers;
  k.socks = palette::kTrousers;
  // Besides adding the coat itself, this flag makes BuildFigure colour the thighs as trousers, the
  // forearms as sleeves and the palms as skin.
  k.coat = true;
  k.hat = true;
  return k;
}

void BuildFigure(ft::GameObject& root, const Kit& kit, Stance stance) {
  using namespace figure_parts;
  const float hipY = 0.93f - (stance == Stance::Ready ? kReadyCrouch : 0.0f);
  const bool longLegs = kit.coat;  // trousers to the ankle

  ft::GameObject* hips = Part(root, kHips, {0, hipY, 0}, Limb(0.15f, 0.24f, {1.25f, 0.8f}), kit.shorts);
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    ft::GameObject* thigh = Part(*hips, left ? kThighL : kThighR, {side * 0.1f, -0.04f, 0},
                                 Limb(0.075f, 0.46f), longLegs ? kit.shorts : kit.skin);
    // The knee sits 0.43 below the hip joint while the thigh is 0.46 long, so the two capsules
    // overlap and leave no gap when the knee bends.
    ft::GameObject* shin =
        Part(*thigh, left ? kShinL : kShinR, {0, -0.43f, 0}, Limb(0.06f, 0.45f), kit.socks);
    // The boot, toe forwards, under the ankle.
    Part(*shin, left ? "FootL" : "FootR", {0, -0.42f, 0.04f},
         Transformed(*ft::Mesh::Box({0.09f, 0.07f, 0.24f}), Trs({0, -0.02f, 0.04f}), "foot"), kit.boots);
  }
  ft::GameObject* torso = Part(*hips, kTorso, {0, 0.0f, 0}, Column(0.16f, 0.6f, {1.3f, 0.75f}), kit.jersey);
  if (kit.coat)
    Part(*torso, "Coat", {0, 0.5f, 0},
         Transformed(*ft::Mesh::Cylinder(0.2f, 1.0f, 16), Trs({0, -0.5f, 0}, {}, {1.1f, 1, 0.8f}), "coat"),
         kit.jersey);
  ft::GameObject* head = Part(*torso, kHead, {0, 0.62f, 0}, Column(0.1f, 0.24f), kit.skin);
  Part(*head, "Hair", {0, 0.14f, -0.01f},
       Transformed(*ft::Mesh::Sphere(0.104f, 16, 8), Trs({}, {}, {1, 0.7f, 1}), "hair"), kit.hair);
  if (kit.helmet) {
    Part(*head, "Helmet", {0, 0.15f, -0.005f},
         Transformed(*ft::Mesh::Sphere(0.122f, 16, 10), Trs({}, {}, {1, 0.85f, 1.05f}), "helmet"),
         kit.helmetColour);
    Part(*head, "FaceGuard", {0, 0.1f, 0.1f},
         Transformed(*ft::Mesh::Box({0.17f, 0.12f, 0.01f}), glm::mat4(1), "guard"),
         palette::Scaled(kit.helmetColour, 2.0f), {-10, 0, 0});
  }
  if (kit.hat) {
    Part(*head, "Hat", {0, 0.2f, 0}, ft::Mesh::Cylinder(0.11f, 0.06f, 16), palette::kUmpireHat);
    Part(*head, "HatBrim", {0, 0.17f, 0.04f}, ft::Mesh::Cylinder(0.14f, 0.012f, 16), palette::kUmpireHat);
  }
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    ft::GameObject* upper = Part(*torso, left ? kUpperArmL : kUpperArmR, {side * 0.24f, 0.54f, 0},
                                 Limb(0.055f, 0.32f), kit.sleeves);
    ft::GameObject* fore = Part(*upper, left ? kForearmL : kForearmR, {0, -0.3f, 0}, Limb(0.045f, 0.3f),
                                kit.coat ? kit.sleeves : kit.skin);
    // An empty anchor, so that whatever is hung on the hand follows the arm; the palm is only its
    // visible child.
    ft::GameObject* hand = Part(*fore, left ? kHandL : kHandR, {0, -0.31f, 0}, nullptr, kit.skin);
    Part(*hand, "Palm", {0, 0, 0}, ft::Mesh::Sphere(0.05f, 10, 6), kit.coat ? kit.skin : kit.sleeves);
  }
  // The pose comes last because Find needs the finished hierarchy. Both sides get the same angles,
  // and a path that isn't found is skipped.
  const SideAngles angles = StanceAngles(stance);
  for (const LimbTurn& turn : LimbTurns(angles, angles))
    if (ft::Transform* limb = root.transform().Find(turn.path)) limb->SetLocalEulerAngles(turn.euler);
}

ft::GameObject* GiveHurley(ft::GameObject& figureRoot) {
  ft::Transform* hand = figureRoot.transform().Find(kFigureRightHandPath);
  return hand ? HangHurley(*hand->gameObject(), {0, 0.08f, 0}) : nullptr;
}

// The empty parent carries the grip position, so wood and band, each with its own mesh and
// material, move as one. Each call adds another hurley.
ft::GameObject* HangHurley(ft::GameObject& holder, glm::vec3 grip) {
  ft::GameObject* h = holder.scene().CreateObject("Hurley", &holder.transform());
  h->transform().SetLocalPosition(grip);
  ft::GameObject* wood = holder.scene().CreateObject("HurleyWood", &h->transform());
  wood->AddComponent<ft::MeshRenderer>(Mesh("hurley"), Material("hurley"));
  ft::GameObject* band = holder.scene().CreateObject("HurleyBand", &h->transform());
  band->AddComponent<ft::MeshRenderer>(Mesh("hurley_band"), Material("hurley_band"));
  return h;
}

}  // namespace game::assets
