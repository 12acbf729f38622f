#pragma once
// Meshes of the game's props, each in its own frame (metres, y up, +z towards the goal).
#include <memory>

#include "engine/render/Mesh.h"

namespace game::assets {

// The sliotar's raised ridge: a tube on the sphere of `radius` along the seam of SliotarTexture.
std::shared_ptr<ft::Mesh> SliotarRidgeMesh(float radius);

// Hurley held at the top of its handle (origin), hanging down -y, the bas's flat face towards +z.
// Its wood and its dark grip tape with the band across the bas are separate meshes.
std::shared_ptr<ft::Mesh> HurleyWoodMesh();
// How far below the grip the narrow handle gives way to the bas.
inline constexpr float kHurleyShaftLength = 0.68f;
inline constexpr float kHurleyBasHalfHeight = 0.15f;
inline constexpr float kHurleyBasCentreY = -kHurleyShaftLength - 0.1f;
inline constexpr float kHurleyBasTopY = kHurleyBasCentreY + kHurleyBasHalfHeight;
std::shared_ptr<ft::Mesh> HurleyBandMesh();

// A boot standing on y = 0 with its toe towards +z, heel at the origin's back; upper, sole with
// studs, and the sock rising from the ankle.
std::shared_ptr<ft::Mesh> BootUpperMesh();
std::shared_ptr<ft::Mesh> BootSoleMesh();
std::shared_ptr<ft::Mesh> BootSockMesh();

// Goal net behind a goal line on z = 0 from x = -width/2 to +width/2: roof from the crossbar
// (y = height) back `depth`, a back sloping to the ground, and two sides. Texture coordinates are
// in net cells of `cell` metres, so the net texture tiles at scale 1.
std::shared_ptr<ft::Mesh> GoalNetMesh(float width, float height, float depth, float cell);

}  // namespace game::assets
