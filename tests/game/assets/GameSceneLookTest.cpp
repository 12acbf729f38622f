/*
 * Runs DressGameScene on a scene whose named objects are already placed and on empty scenes, then
 * checks what is drawn and where. Objects found by name are dressed in place, while a missing
 * goal, ground or official gets an object of the look's own with a look_ name. WorldBounds is the
 * main measure: it compares the drawn vertices in world space, so the way the look nests its
 * visuals does not matter. The render settings are shared by the whole process and are reset
 * before each test.
 */
#include "game/scenes/GameSceneLook.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/assets/PitchTextures.h"
#include "game/core/SceneNames.h"

namespace game {
namespace {

// World-space bounds of everything an object draws (itself and its children).
struct Bounds {
  // The box starts inside out, so the first vertex sets both corners. An object that draws nothing
  // keeps lo at 1e9 and hi at -1e9, far from any expected value.
  glm::vec3 lo{1e9f}, hi{-1e9f};
};
Bounds WorldBounds(const ft::GameObject& o) {
  Bounds b;
  for (auto* r : o.GetComponentsInChildren<ft::MeshRenderer>(true)) {
    // Every vertex is transformed, not just the corners of the mesh's own box, so the bounds stay
    // tight when an object is turned.
    const glm::mat4 m = r->transform().localToWorldMatrix();
    for (const auto& p : r->mesh->positions) {
      const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
      b.lo = glm::min(b.lo, w);
      b.hi = glm::max(b.hi, w);
    }
  }
  return b;
}

class GameSceneLookTest : public ::testing::Test {
 protected:
  // The skybox outlives a scene, so without this a sky set by an earlier test could satisfy the
  // null check in a later one.
  void SetUp() override { ft::RenderSettings::Reset(); }
  ft::Scene scene{"game scene"};
};

TEST_F(GameSceneLookTest, NamedObjectsGetRenderersWhereverTheBuilderPutThem) {
  // These objects start at the origin with nothing to draw. The umpires are left there on purpose,
  // since their placing is checked below.
  for (std::string_view name :
       {names::kPitch, names::kGoalNet, names::kUmpireLeft, names::kUmpireRight, names::kGoalkeeperHurling,
        names::kGoalkeeperFootball, names::kHurley, names::kBoot})
    scene.CreateObject(std::string(name));
  // The builder may place and scale its objects as its colliders need; the look stays in place.
  ft::GameObject* goal = scene.CreateObject(std::string(names::kGoalPosts));
  // The goal's centre is at x = -3.25, so children at -3.25 and 3.25 stand at -6.5 and 0 in the
  // world, the values expected below.
  goal->transform().SetLocalPosition({-3.25f, 0.0f, 0.0f});
  ft::GameObject* left = scene.CreateObject(std::string(names::kPostLeft), &goal->transform());
  // This post has its origin at half height and a stretched scale, while the right one has its
  // origin on the ground and no scale. The look has to cancel both: a post drawn directly under
  // this transform would start at y = 3 and be six times too tall.
  left->transform().SetLocalPosition({-3.25f, 3.0f, 0.0f});
  left->transform().SetLocalScale({0.1f, 6.0f, 0.1f});
  ft::GameObject* right = scene.CreateObject(std::string(names::kPostRight), &goal->transform());
  right->transform().SetLocalPosition({3.25f, 0.0f, 0.0f});
  ft::GameObject* bar = scene.CreateObject(std::string(names::kCrossbar), &goal->transform());
  bar->transform().SetLocalPosition({0.0f, 2.4f, 0.0f});
  ft::GameObject* keeper = scene.Find(names::kGoalkeeperHurling);
  keeper->transform().SetLocalPosition({-3.25f, 1.0f, 1.0f});
  ft::GameObject* body = scene.CreateObject(std::string(names::kBoxGoalkeeper), &keeper->transform());
  // Added to the keeper's own position this gives z = 1.0 + 0.8 = 1.8 for the figure. In height
  // the body is at 1.95, yet the figure's feet must still reach the ground.
  body->transform().SetLocalPosition({0.0f, 0.95f, 0.8f});
  ft::GameObject* keeperHurley = scene.CreateObject(std::string(names::kBoxHurley), &keeper->transform());
  // The box's centre is at world height 1.0 + 1.0 = 2.0, so the stick should run from about 1.55
  // to 2.45.
  keeperHurley->transform().SetLocalPosition({0.55f, 1.0f, 0.85f});

  // All the placing has to be done before this call, since the visuals are fitted to the positions
  // found at that moment.
  DressGameScene(scene, LookOptions{true, 5});

  const Bounds l = WorldBounds(*left), r = WorldBounds(*right), c = WorldBounds(*bar);
  // The middle of the bounds is compared, so the thickness of the post has no part in the check.
  EXPECT_NEAR((l.lo.x + l.hi.x) / 2, -6.5f, 1e-3f);
  EXPECT_NEAR(l.lo.y, 0.0f, 1e-3f) << "posts stand up from the ground";
  EXPECT_NEAR((r.lo.x + r.hi.x) / 2, 0.0f, 1e-3f);
  EXPECT_NEAR((c.lo.y + c.hi.y) / 2, 2.4f, 1e-3f);
  // The bar must run from one post's centre line to the other's, 6.5 in all, although its own
  // object is only a point in the middle.
  EXPECT_NEAR(c.lo.x, -6.5f, 0.01f);
  EXPECT_NEAR(c.hi.x, 0.0f, 0.01f);
  const Bounds net = WorldBounds(*scene.Find(names::kGoalNet));
  // The net belongs on the positive z side of the goal line; the small allowance is for rounding.
  EXPECT_GE(net.lo.z, -1e-3f);
  EXPECT_TRUE(scene.Find(names::kGoalNet)->GetComponent<ft::MeshRenderer>()->material()->transparent);
  EXPECT_NE(scene.Find(names::kPitch)->GetComponent<ft::MeshRenderer>(), nullptr);
  // The keeper's figure stands on the ground where its collision body is, the hurley in its box.
  ft::Transform* figure = keeper->transform().Find("figure");
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(WorldBounds(*figure->gameObject()).lo.y, 0.0f, 0.05f);
  EXPECT_NEAR(figure->position().z, 1.8f, 1e-4f);
  EXPECT_NE(keeperHurley->transform().Find("Hurley"), nullptr);
  const Bounds stick = WorldBounds(*keeperHurley);
  const float boxY = keeperHurley->transform().position().y;
  EXPECT_NEAR(stick.hi.y, boxY + 0.45f, 0.05f);
  EXPECT_NEAR(stick.lo.y, boxY - 0.45f, 0.1f);
  EXPECT_NE(scene.Find(names::kHurley)->transform().Find("hurley_model"), nullptr);
  EXPECT_NE(scene.Find(names::kBoot)->transform().Find("boot_model"), nullptr);
  // Umpires left at the origin are placed just outside the posts.
  const glm::vec3 ul = scene.Find(names::kUmpireLeft)->transform().position();
  const glm::vec3 ur = scene.Find(names::kUmpireRight)->transform().position();
  // The posts stand at -6.5 and 0, so each umpire has to be beyond the post on his side, and less
  // than 2 m from the goal line in z.
  EXPECT_LT(ul.x, -6.5f);
  EXPECT_GT(ur.x, 0.0f);
  EXPECT_LT(std::abs(ul.z), 2.0f);
  EXPECT_NE(scene.Find(names::kUmpireLeft)->transform().Find("figure"), nullptr);
}

TEST_F(GameSceneLookTest, SetsTheSkyTheSunAndThePurelyVisualObjects) {
  // The scene is empty, so whatever is found afterwards was made by this call.
  DressGameScene(scene, LookOptions{false, 20});
  ASSERT_NE(ft::RenderSettings::skybox, nullptr);
  EXPECT_EQ(ft::RenderSettings::skybox->shader, ft::ShaderKind::Sky);
  ft::Light* sun = scene.FindObjectOfType<ft::Light>();
  ASSERT_NE(sun, nullptr);
  // A forward vector of length 1 with y below -0.5 points more than 30 degrees below the
  // horizontal.
  EXPECT_LT(sun->transform().forward().y, -0.5f) << "sunlight comes from above";
  EXPECT_GT(sun->transform().forward().z, 0.0f) << "and from behind the shot-taker";
  ft::GameObject* lines = scene.Find("look_pitch_lines");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetComponent<ft::MeshRenderer>()->mesh->name, "pitch_lines");
  // Dozens of boards in one mesh with the football artwork, each showing one whole design's band
  // of the atlas, every design on some board.
  const auto& hoardings = scene.Find("look_hoardings")->transform().children();
  ASSERT_EQ(hoardings.size(), 1u);
  auto* r = hoardings[0]->gameObject()->GetComponent<ft::MeshRenderer>();
  EXPECT_EQ(r->material()->name, "hoardings_football");
  // A board is a quad with four vertices of its own, laid out one board after another: board 2
  // owns vertices 8 to 11.
  const size_t boards = r->mesh->vertexCount() / 4;
  EXPECT_GT(boards, 40u);
  std::set<int> designs;
  for (size_t b = 0; b < boards; ++b) {
    float lo = 1.0f, hi = 0.0f;
    for (size_t v = 4 * b; v < 4 * b + 4; ++v) {
      lo = std::min(lo, r->mesh->uvs[v].y);
      hi = std::max(hi, r->mesh->uvs[v].y);
    }
    // A design fills the middle half of its band, so its lower edge is a quarter of a band up. For
    // design 2 the product is 2.25, which is cut to 2; being well inside the band, it cannot slip
    // to a neighbour through rounding.
    const int design = int(lo * assets::kHoardingAtlasBands);
    // The comparison is exact, so the boards' coordinates have to come from the same calculation,
    // without any inset.
    EXPECT_EQ(assets::HoardingAtlasUv(design, {0, 0}).y, lo) << b;
    EXPECT_EQ(assets::HoardingAtlasUv(design, {1, 1}).y, hi) << b;
    designs.insert(design);
  }
  // As many distinct values as there are designs, none negative and the largest being the last
  // index, can only be the full set.
  EXPECT_EQ(designs.size(), size_t(assets::kHoardingDesignCount));
  EXPECT_EQ(*designs.rbegin(), assets::kHoardingDesignCount - 1);
  EXPECT_NE(scene.Find("look_stands"), nullptr);
  ft::GameObject* flag = scene.Find("look_county_flag");
  ASSERT_NE(flag, nullptr);
  // County index 20 must give this flag, so changing the order of the counties breaks the check.
  EXPECT_EQ(flag->transform()
                .Find("county_flag_visual/cloth")
                ->gameObject()
                ->GetComponent<ft::MeshRenderer>()
                ->material()
                ->name,
            "flag_mayo");
}

TEST_F(GameSceneLookTest, MissingObjectsAreDrawnByStandInsWithoutFailing) {
  // Nothing was created beforehand, and 99 is meant to lie past the end of the county list.
  DressGameScene(scene, LookOptions{true, 99});
  // Goal, ground and officials still appear, as visual objects of the look.
  for (const char* name : {"look_post_left", "look_post_right", "look_crossbar", "look_goal_net",
                           "look_plane_pitch", "look_goalkeeper", "look_umpire_left", "look_umpire_right"})
    EXPECT_NE(scene.Find(name), nullptr) << name;
  // The post's centre is at x = -6.5, so its outer edge at -6.56 also fixes a half width of about
  // 0.06.
  EXPECT_NEAR(WorldBounds(*scene.Find("look_post_left")).lo.x, -6.56f, 0.01f);
  // Rigs are only dressed when the builder has them.
  EXPECT_EQ(scene.Find("hurley_model"), nullptr);
  // An out-of-range county flies the first county's flag.
  EXPECT_EQ(scene.Find("cloth")->GetComponent<ft::MeshRenderer>()->material()->name, "flag_antrim");
}

}  // namespace
}  // namespace game
