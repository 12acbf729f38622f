#pragma once
// Building blocks for the game's own meshes on top of ft::Mesh's primitives: copies under a
// transform, merging, tubes along a path, flat strips on the ground, extruded outlines and flat rings.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace game::assets {

// Appends `src` to `dst` with its positions and normals taken through `m`.
void Append(ft::Mesh& dst, const ft::Mesh& src, const glm::mat4& m = glm::mat4(1.0f));
// A copy of `src` taken through `m`, named `name`.
std::shared_ptr<ft::Mesh> Transformed(const ft::Mesh& src, const glm::mat4& m, const char* name);
// Translation, rotation (Euler degrees, z then x then y like transforms) and scale in one matrix.
glm::mat4 Trs(const glm::vec3& t, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
              const glm::vec3& s = glm::vec3(1.0f));

// A round tube of `radius` along `path` (closed: the last point joins the first).
std::shared_ptr<ft::Mesh> Tube(const std::vector<glm::vec3>& path, float radius, bool closed, int sides = 8);
// A flat strip `width` wide along `path` in the ground plane (y of the points), facing up.
std::shared_ptr<ft::Mesh> GroundStrip(const std::vector<glm::vec3>& path, float width);
// The outline (x, y; star-shaped about its centroid) extruded `thickness` along z, centred on z = 0.
std::shared_ptr<ft::Mesh> Extrude(const std::vector<glm::vec2>& outline, float thickness);

// A flat ring in the x-y plane facing -z, between `inner` and `outer` radius, with texture
// coordinates of the square around it (0.5, 0.5 at the centre), as a radial fill reads them.
std::shared_ptr<ft::Mesh> FlatRing(float inner, float outer, int segments = 64);

}  // namespace game::assets
