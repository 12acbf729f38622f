// Procedural meshes: consistent winding (front faces agree with the normals), outward on closed
// shapes, valid indices, and the sizes they were asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Mesh.h"

namespace {

using ft::Mesh;

// One shape to build and what the shared test expects of it: the bounds corners min and max, and
// whether its triangles can be tested for facing outward.
struct Shape {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  // True for shapes that enclose the origin. The plane and the quad pass through it, so a
  // triangle's centre is at right angles to its face there and the outward test would get 0, not a
  // positive number.
  bool closedConvex;
  glm::vec3 min, max;
};

const Shape kShapes[] = {
    {"plane", [] { return Mesh::Plane(4, 2, 3, 2); }, false, {-2, 0, -1}, {2, 0, 1}},
    {"quad", [] { return Mesh::Quad(2, 3); }, false, {-1, -1.5f, 0}, {1, 1.5f, 0}},
    {"box",
     [] {
       // These are full edge lengths about the origin, so the expected corners are half of each:
       // 1, 2, 3 gives 0.5, 1, 1.5 to either side.
       return Mesh::Box({1, 2, 3});
     },
     true,
     {-0.5f, -1, -1.5f},
     {0.5f, 1, 1.5f}},
    {"sphere", [] { return Mesh::Sphere(0.5f, 12, 8); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", [] { return Mesh::Cylinder(0.25f, 2, 12); }, true, {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
    {"capsule", [] { return Mesh::Capsule(0.3f, 2, 12, 4); }, true, {-0.3f, -1, -0.3f}, {0.3f, 1, 0.3f}},
};

TEST(Mesh, ProceduralShapesWindOutwardWithUnitNormalsAndTheirSize) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    auto m = s.make();
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    // Must come before the triangle loop: the assertion leaves the test at once, so a bad index is
    // reported here and not used to read past the end of positions.
    for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    for (const glm::vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    int degenerate = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const glm::vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                      c = m->positions[m->indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      // The length of the cross product is twice the triangle's area. A zero-area triangle has no
      // direction, so its dot products would fail the checks below although nothing is wound
      // wrongly.
      if (glm::length(face) < 1e-8f) {  // the poles of a sphere have zero-area triangles
        ++degenerate;
        continue;
      }
      // Left as a plain sum, since just the sign of the dot product counts. On curved shapes a
      // vertex normal leans away from the face, but the three together must still lie on its front
      // side.
      const glm::vec3 vertexNormals =
          m->normals[m->indices[t]] + m->normals[m->indices[t + 1]] + m->normals[m->indices[t + 2]];
      ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << "triangle " << t / 3 << " winds against its normals";
      if (s.closedConvex) {
        // With the origin inside the shape, the triangle's centre is itself an outward direction.
        // On the box's +x side the centre has x = 0.5, so the face vector must have a positive x
        // as well.
        ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces in";
      }
    }
    // Keeps the test from passing by skipping most triangles. The division drops the remainder, so
    // a mesh of fewer than four triangles may have no degenerate one.
    EXPECT_LE(degenerate, int(m->triangleCount() / 4));
    const glm::vec3 lo = m->boundsMin(), hi = m->boundsMax();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], s.min[k], 1e-4f);
      EXPECT_NEAR(hi[k], s.max[k], 1e-4f);
    }
  }
}

TEST(Mesh, FlatShapesFaceTheWayTheirHeaderSays) {
  const auto plane = Mesh::Plane(1, 1), quad = Mesh::Quad(1, 1);
  // The winding test accepts a shape whose triangles and normals are both flipped. These exact
  // directions settle which side is the front: +y for the plane, -z for the quad.
  for (const glm::vec3& n : plane->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  for (const glm::vec3& n : quad->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

// Sizes of 0 (a flat box, a collapsed plane, a capsule shorter than its width) and segment counts
// below 1 still give a drawable mesh: finite positions, unit normals facing the way the shape's face
// would, valid indices.
TEST(Mesh, DegenerateSizesGiveFiniteUnitNormals) {
  struct Degenerate {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
  };
  const Degenerate cases[] = {
      {"plane 0 x 0", [] { return Mesh::Plane(0, 0); }},
      {"plane 0 segments", [] { return Mesh::Plane(1, 1, 0, -3); }},
      {"quad 0 wide", [] { return Mesh::Quad(0, 1); }},
      {"box 0 deep",
       [] {
         // With no depth the side faces have zero area, and normalizing their cross product would
         // give NaN, so their normals must come from elsewhere.
         return Mesh::Box({2, 1, 0});
       }},
      {"box 0", [] { return Mesh::Box(glm::vec3(0.0f)); }},
      {"sphere 0", [] { return Mesh::Sphere(0.0f, 0, 0); }},
      {"cylinder 0", [] { return Mesh::Cylinder(0.0f, 0.0f, 0); }},
      {"capsule 0", [] { return Mesh::Capsule(0.0f, 0.0f, 0, 0); }},
      {"capsule shorter than wide", [] { return Mesh::Capsule(1.0f, 0.5f); }},
  };
  for (const Degenerate& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    // One sum covers all three coordinates: a NaN or an infinity in any of them leaves the sum
    // non-finite, even when opposite infinities meet.
    for (const glm::vec3& p : m->positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    for (const glm::vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
  const auto flat = Mesh::Box({2, 1, 0});
  int front = 0;
  // Adds 1 for each vertex whose normal is exactly +z. Four are the corners of one face, which
  // must keep its own normals although the back face now lies in the same place.
  for (const glm::vec3& n : flat->normals) front += n == glm::vec3(0, 0, 1);
  EXPECT_EQ(front, 4) << "the +z face of a flat box still faces +z";
  const auto thin = Mesh::Quad(0, 1);
  for (const glm::vec3& n : thin->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(Mesh, RecalculatedNormalsFollowMovedVerticesAndApplyBumpsTheVersion) {
  auto m = Mesh::Plane(2, 2, 1, 1);
  const uint64_t v = m->version();
  // Tilt the plane about z: lift the +x edge.
  for (glm::vec3& p : m->positions) p.y = p.x;
  m->RecalculateNormals();
  m->Apply();
  EXPECT_GT(m->version(), v);
  // Where y equals x the surface runs along (1, 1, 0) and along z. The unit vector at right angles
  // to both, on the upper side, is about (-0.707, 0.707, 0).
  const glm::vec3 expected = glm::normalize(glm::vec3(-1, 1, 0));
  for (const glm::vec3& n : m->normals) {
    EXPECT_NEAR(n.x, expected.x, 1e-5f);
    EXPECT_NEAR(n.y, expected.y, 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-5f);
  }
}

}  // namespace
