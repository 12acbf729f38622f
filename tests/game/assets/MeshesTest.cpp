/*
 * Checks the catalogue's meshes on their raw vertex and index arrays, first that all are valid,
 * then the shape, winding and size of particular ones. The pitch meshes share one set of axes: y
 * is up, the goal line is at z = 0, the field runs towards negative z and the net towards positive
 * z. Expected sizes come mostly from the pitch constants, so meshes and constants have to change
 * together.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/assets/Catalogue.h"
#include "game/assets/PitchMeshes.h"
#include "game/assets/PitchTextures.h"

namespace game::assets {
namespace {

TEST(Meshes, EveryNamedMeshIsWellFormed) {
  for (const std::string& name : MeshNames()) {
    SCOPED_TRACE(name);
    auto m = Mesh(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m, Mesh(name)) << "cached";
    // An empty mesh has to stop here, because the loops below would pass without checking
    // anything.
    ASSERT_GT(m->triangleCount(), 0u);
    EXPECT_EQ(m->indices.size() % 3, 0u);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    // An index past the end would make the renderer, and the tests below that look up corners,
    // read outside the vertex array.
    for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    for (const auto& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    for (const auto& p : m->positions)
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
  EXPECT_EQ(Mesh("no such mesh"), nullptr);
}

// A cloud bank is the part of a 2 x 1 quad under the clouds' shown part, the texture lying on it as
// on the whole quad (each texture coordinate at the same place), facing -z as the quad does.
TEST(Meshes, ACloudBankIsTheShownPartOfItsQuad) {
  const auto quad = ft::Mesh::Quad(2.0f, 1.0f);
  glm::vec3 origin{}, alongU{}, alongV{};  // the quad's points at uv (0, 0), (1, 0), (0, 1)
  // The corners are found by their texture coordinates, so the order of the quad's vertices may
  // change. Exact comparison works because these coordinates are whole numbers.
  for (size_t i = 0; i < quad->positions.size(); ++i) {
    if (quad->uvs[i] == glm::vec2(0, 0)) origin = quad->positions[i];
    if (quad->uvs[i] == glm::vec2(1, 0)) alongU = quad->positions[i];
    if (quad->uvs[i] == glm::vec2(0, 1)) alongV = quad->positions[i];
  }
  const auto bank = Mesh("cloud");
  glm::vec2 lo(1.0f), hi(0.0f);
  for (size_t i = 0; i < bank->positions.size(); ++i) {
    const glm::vec2 uv = bank->uvs[i];
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
    // The two edges from the origin corner turn any texture coordinate into a point of the quad.
    // For (0.5, 0.25) on this 2 x 1 quad that is 1.0 along the width and 0.25 along the height.
    const glm::vec3 onQuad = origin + uv.x * (alongU - origin) + uv.y * (alongV - origin);
    EXPECT_LT(glm::length(bank->positions[i] - onQuad), 1e-6f) << "corner " << i;
    EXPECT_EQ(bank->normals[i], glm::vec3(0, 0, -1));
  }
  // The constant holds the lower corner in x and y and the upper corner in z and w, and the bank
  // must reach it exactly.
  EXPECT_EQ(glm::vec4(lo, hi), kCloudShownUv);
  for (size_t i = 0; i < bank->indices.size(); i += 3) {
    const glm::vec3 a = bank->positions[bank->indices[i]], b = bank->positions[bank->indices[i + 1]],
                    c = bank->positions[bank->indices[i + 2]];
    // The sign of the cross product follows the order of the corners: (0, 0), (0, 1), (1, 0) gives
    // z = -1, facing -z, and swapping two corners turns it round.
    EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << i / 3 << " faces away";
  }
}

// Triangles face the way their normals say (the renderer culls back faces).
TEST(Meshes, ClosedShapesWindOutwards) {
  for (const char* name :
       {"post", "crossbar", "sliotar", "football", "sliotar_ridge", "hurley", "boot", "boot_sole"}) {
    auto m = Mesh(name);
    int wrong = 0;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const glm::vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                      c = m->positions[m->indices[i + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      const glm::vec3 n =
          m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
      // Triangles with almost no area, such as those that collapse to a point, have no direction
      // to compare and are passed over. Only the sign of the dot product matters, so the summed
      // normals need not be scaled to length 1.
      if (glm::length(face) > 1e-9f && glm::dot(face, n) < 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
  }
}

TEST(Meshes, GoalWoodworkHasTheGameSizes) {
  const auto post = Mesh("post");
  EXPECT_NEAR(post->boundsMin().y, 0.0f, 1e-4f);
  EXPECT_NEAR(post->boundsMax().y, pitch::kPostHeight, 1e-4f);
  EXPECT_GT(post->boundsMax().y, pitch::kCrossbarY + 2.0f) << "posts rise well above the bar";
  const auto bar = Mesh("crossbar");
  EXPECT_NEAR(bar->boundsMax().x - bar->boundsMin().x, 6.5f, 1e-3f);
  // Lowest and highest y cancel out when the bar is centred on its own origin, so the object that
  // carries it sets the height.
  EXPECT_NEAR(bar->boundsMax().y + bar->boundsMin().y, 0.0f, 1e-4f);
  const auto net = Mesh("goal_net");
  EXPECT_NEAR(net->boundsMin().x, -3.25f, 1e-4f);
  EXPECT_NEAR(net->boundsMax().x, 3.25f, 1e-4f);
  EXPECT_NEAR(net->boundsMax().y, pitch::kCrossbarY, 1e-4f);
  EXPECT_NEAR(net->boundsMin().z, 0.0f, 1e-4f) << "the net hangs behind the line";
  EXPECT_GT(net->boundsMax().z, 1.0f);
}

TEST(Meshes, BallsAreOneMetreAcrossAndTheRidgeSitsOnTheSurface) {
  for (const char* name : {"sliotar", "football"}) {
    const auto m = Mesh(name);
    // At one metre across, the scale factor is the diameter: a radius of 0.035 needs 0.07.
    EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, 1.0f, 1e-3f) << name;
    EXPECT_NEAR(m->boundsMax().y - m->boundsMin().y, 1.0f, 1e-3f) << name;
  }
  for (const auto& p : Mesh("sliotar_ridge")->positions) ASSERT_NEAR(glm::length(p), 0.5f, 0.05f);
}

// Whether the lines hold a line across the pitch at distance d from the goal line, from touchline
// to touchline.
bool HasLineAcross(const ft::Mesh& m, float d) {
  // A vertex counts when it is within a line width of z = -d. The line reaches across when such
  // vertices lie more than 40 m from the goal's centre on both sides, so a short mark near the
  // goal does not count.
  bool left = false, right = false;
  for (const auto& p : m.positions)
    if (std::abs(p.z + d) < pitch::kLineWidth) {
      left = left || p.x < pitch::kGoalCentreX - 40.0f;
      right = right || p.x > pitch::kGoalCentreX + 40.0f;
    }
  return left && right;
}

TEST(Meshes, PitchLinesCrossAtTheSportsDistances) {
  const auto hurling = Mesh("pitch_lines_hurling"), football = Mesh("pitch_lines_football");
  // These distances are common to both sports. The lines at 20 and 21 m are what tells them apart,
  // so each mesh must have its own and lack the other.
  for (float d : {0.0f, 13.0f, 45.0f, 65.0f}) {
    EXPECT_TRUE(HasLineAcross(*hurling, d)) << d;
    EXPECT_TRUE(HasLineAcross(*football, d)) << d;
  }
  EXPECT_TRUE(HasLineAcross(*hurling, 20.0f));
  EXPECT_FALSE(HasLineAcross(*hurling, 21.0f));
  EXPECT_TRUE(HasLineAcross(*football, 21.0f));
  EXPECT_FALSE(HasLineAcross(*football, 20.0f));
  for (const auto& p : hurling->positions) ASSERT_GT(p.y, 0.0f) << "lines lie above the grass";
}

TEST(Meshes, GroundCoversThePitchAndTilesTheStripes) {
  const auto g = Mesh("ground");
  EXPECT_LT(g->boundsMin().x, pitch::kGoalCentreX - pitch::kWidth / 2);
  EXPECT_GT(g->boundsMax().x, pitch::kGoalCentreX + pitch::kWidth / 2);
  EXPECT_LT(g->boundsMin().z, -pitch::kLength / 2);
  EXPECT_GT(g->boundsMax().z, 9.0f) << "grass runs behind the goal to the hoardings";
  // The v coordinate counts repeats of the grass texture, which holds one light and one dark
  // stripe. At one repeat every 10 m, a value above 10 means more than 100 m of stripes.
  float maxV = 0.0f;
  for (const auto& uv : g->uvs) maxV = std::max(maxV, uv.y);
  EXPECT_GT(maxV, 10.0f) << "a stripe pair every 10 m";
}

}  // namespace
}  // namespace game::assets
