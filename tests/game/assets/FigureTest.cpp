/*
 * Checks what the figure and prop builders leave in a scene: the object paths under a parent, the
 * meshes and materials of the renderers, and the extents they reach. The fixture gives each test a
 * new scene with one root, and tests that build more than one thing create further parents so that
 * the results stay apart. Lookups start from the object a builder was given or returned, so the
 * part names are a contract between the builders and these tests.
 */
#include "game/assets/Figure.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/Visuals.h"

namespace game::assets {
namespace {

class FigureTest : public ::testing::Test {
 protected:
  ft::Scene scene{"figures"};
  // Members are initialised in the order they are declared, so the scene has to stay above the
  // root that is created from it.
  ft::GameObject* root = scene.CreateObject("root");
};

TEST_F(FigureTest, LimbsHangFromTheirJointsUnderNamedParts) {
  BuildFigure(*root, KeeperKit(true), Stance::Standing);
  // Each path spells out the whole chain of parents, so a forearm hung from the torso instead of
  // the upper arm fails even if both objects exist.
  const char* paths[] = {"Hips",
                         "Hips/ThighL/ShinL",
                         "Hips/ThighR/ShinR",
                         "Hips/Torso/Head",
                         "Hips/Torso/UpperArmL/ForearmL/HandL",
                         "Hips/Torso/UpperArmR/ForearmR/HandR"};
  for (const char* path : paths) EXPECT_NE(root->transform().Find(path), nullptr) << path;
  // The shin's mesh hangs down from the knee: all of it below its own origin.
  auto* shin = root->transform().Find("Hips/ThighL/ShinL")->gameObject()->GetComponent<ft::MeshRenderer>();
  // Stops the test here on a missing renderer, because the next line reads through the pointer.
  ASSERT_NE(shin, nullptr);
  EXPECT_LE(shin->mesh->boundsMax().y, 1e-4f);
  // Standing: the head's top is at a person's height, the feet on the ground.
  float top = -1.0f, bottom = 10.0f;
  // The start values of -1 and 10 lie outside the expected height, so the first vertex replaces
  // both. A figure without renderers keeps bottom at 10 and fails the ground check.
  for (auto* r : root->GetComponentsInChildren<ft::MeshRenderer>()) {
    // Vertices are local to their own part; the matrix carries them through all the parent joints,
    // and the w of 1 lets the translations count.
    const glm::mat4 m = r->transform().localToWorldMatrix();
    for (const auto& p : r->mesh->positions) {
      const float y = (m * glm::vec4(p, 1.0f)).y;
      top = std::max(top, y);
      bottom = std::min(bottom, y);
    }
  }
  EXPECT_NEAR(bottom, 0.0f, 0.05f);
  EXPECT_GT(top, 1.7f);
  EXPECT_LT(top, 2.0f);
}

TEST_F(FigureTest, KitsDressTheRightParts) {
  BuildFigure(*root, UmpireKit());
  auto colour = [&](const char* path) {
    return root->transform().Find(path)->gameObject()->GetComponent<ft::MeshRenderer>()->material()->color;
  };
  // The expected colours come from fresh kits, so the test follows a change of the kit's colours
  // but needs every call to give the same ones.
  EXPECT_EQ(colour("Hips/Torso"), UmpireKit().jersey);
  EXPECT_EQ(colour("Hips"), UmpireKit().shorts);
  EXPECT_NE(root->transform().Find("Hips/Torso/Coat"), nullptr);
  EXPECT_NE(root->transform().Find("Hips/Torso/Head/Hat"), nullptr);
  EXPECT_EQ(root->transform().Find("Hips/Torso/Head/Helmet"), nullptr);
}

TEST_F(FigureTest, HurlingKeeperHoldsAHurleyAndWearsAHelmet) {
  ft::GameObject* f = MakeKeeperVisual(*root, true);
  EXPECT_EQ(f->name, "figure");
  EXPECT_NE(f->transform().Find("Hips/Torso/Head/Helmet"), nullptr);
  EXPECT_NE(f->transform().Find("Hips/Torso/UpperArmR/ForearmR/HandR/Hurley"), nullptr);
  // The second keeper gets its own parent, and its parts are looked up from the returned figure,
  // so the first keeper's helmet and hurley cannot be found by mistake.
  ft::GameObject* other = scene.CreateObject("football keeper");
  ft::GameObject* g = MakeKeeperVisual(*other, false);
  EXPECT_EQ(g->transform().Find("Hips/Torso/Head/Helmet"), nullptr);
  EXPECT_EQ(g->transform().Find("Hips/Torso/UpperArmR/ForearmR/HandR/Hurley"), nullptr);
}

TEST_F(FigureTest, BallVisualsMatchTheRadiusAndShareMeshes) {
  ft::GameObject* a = scene.CreateObject("a");
  ft::GameObject* b = scene.CreateObject("b");
  MakeSliotarVisual(*a, 0.035f);
  MakeSliotarVisual(*b, 0.035f);
  auto* ra = a->GetComponent<ft::MeshRenderer>();
  ASSERT_NE(ra, nullptr);
  // The radius must be in the mesh itself: a ball one metre across, shrunk by its transform, would
  // show 0.5 here.
  EXPECT_NEAR(ra->mesh->boundsMax().x, 0.035f, 1e-4f);
  // Comparing the mesh handles asks for one shared mesh, not for two equal copies.
  EXPECT_EQ(ra->mesh, b->GetComponent<ft::MeshRenderer>()->mesh);
  ft::GameObject* ball = scene.CreateObject("football");
  MakeFootballVisual(*ball, 0.11f);
  MakeFootballVisual(*ball, 0.11f);  // again: still one renderer
  EXPECT_EQ(ball->GetComponents<ft::MeshRenderer>().size(), 1u);
  EXPECT_NEAR(ball->GetComponent<ft::MeshRenderer>()->mesh->boundsMax().y, 0.11f, 1e-3f);
}

TEST_F(FigureTest, StrikeRigsGetTheirModelsInFrontOfTheCamera) {
  ft::GameObject* hurleyRig = scene.CreateObject("hurley");
  ft::GameObject* model = MakeHurleyVisual(*hurleyRig);
  EXPECT_EQ(model->name, "hurley_model");
  // The offset is along the rig's own z axis, so it holds wherever the rig stands or turns.
  EXPECT_GT(model->transform().localPosition().z, 0.3f);
  EXPECT_NE(model->transform().Find("hurley_wood"), nullptr);
  ft::GameObject* bootRig = scene.CreateObject("boot");
  ft::GameObject* boot = MakeBootVisual(*bootRig);
  EXPECT_EQ(boot->name, "boot_model");
  EXPECT_GT(boot->transform().localPosition().z, 0.3f);
  EXPECT_NE(boot->GetComponent<ft::MeshRenderer>(), nullptr);
}

TEST_F(FigureTest, UmpireFlagsAreGreenForGoalsAndWhiteForPoints) {
  ft::GameObject* goal = scene.CreateObject("goal flag");
  ft::GameObject* point = scene.CreateObject("point flag");
  auto cloth = [](ft::GameObject* v) {
    return v->transform().Find("cloth")->gameObject()->GetComponent<ft::MeshRenderer>()->material();
  };
  const ft::Material* green = cloth(MakeUmpireFlagVisual(*goal, true));
  const ft::Material* white = cloth(MakeUmpireFlagVisual(*point, false));
  EXPECT_GT(green->color.g, green->color.r + 0.3f);
  // With channels that end at 1, a sum above 2.8 leaves each of them above 0.8, so no tint can
  // pass as white.
  EXPECT_GT(white->color.r + white->color.g + white->color.b, 2.8f);
  // Back faces are culled, so a single-sided cloth would vanish when seen from behind.
  EXPECT_TRUE(green->doubleSided);
}

}  // namespace
}  // namespace game::assets
